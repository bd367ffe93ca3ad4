import { dictionary as t } from '../../../../shared/i18n';
import type { Hub, HubState } from '../../../../shared/hub';
import { WidgetKind, WidgetLayer, WidgetSize, type WidgetSetting } from '../../../../shared/widgets';
import { Segmented } from '../../../../surfaces/kit';
import { opacityRange } from './settingsSections';

export type WidgetsSectionProps = { hub: Hub; state: HubState };

// The hub applies each change and broadcasts it; the controls show its state, so a failed call
// simply leaves them as they were.
const ignore = () => undefined;

function WidgetSettingRow({ hub, kind, setting }: { hub: Hub; kind: WidgetKind; setting: WidgetSetting }) {
  const name = t.widgetNames[kind];
  const change = (fields: Partial<WidgetSetting>) => void hub.setWidgets({ [kind]: fields }).catch(ignore);
  return (
    <div class="widget-setting">
      <label class="check">
        <input type="checkbox" checked={setting.enabled} onChange={(e) => change({ enabled: e.currentTarget.checked })} />
        {name}
      </label>
      {setting.enabled && (
        <div class="widget-setting-options">
          <Segmented
            label={`${name} · ${t.widgetSizeLabel}`}
            options={WidgetSize.map((size) => ({ value: size, label: t.widgetSizes[size] }))}
            value={setting.size}
            onChange={(size) => change({ size })}
          />
          <Segmented
            label={`${name} · ${t.widgetLayerLabel}`}
            options={WidgetLayer.map((layer) => ({ value: layer, label: t.widgetLayers[layer] }))}
            value={setting.layer}
            onChange={(layer) => change({ layer })}
          />
        </div>
      )}
    </div>
  );
}

export function WidgetsSection({ hub, state }: WidgetsSectionProps) {
  const percent = Math.round(state.opacity * 100);
  return (
    <fieldset class="stop widgets-settings">
      <legend>{t.widgetsTitle}</legend>
      <label>
        <span>
          {t.opacity} <span class="ltr">{percent}%</span>
        </span>
        <input
          type="range"
          min={opacityRange.min}
          max={opacityRange.max}
          step={opacityRange.step}
          value={percent}
          onInput={(e) => void hub.setOpacity(Number(e.currentTarget.value) / 100).catch(ignore)}
        />
      </label>
      {WidgetKind.map((kind) => (
        <WidgetSettingRow key={kind} hub={hub} kind={kind} setting={state.widgets[kind]} />
      ))}
      <p class="muted">{t.widgetsHint}</p>
    </fieldset>
  );
}
