import { dictionary as t } from '../../../../shared/i18n';
import type { Hub, HubState } from '../../../../shared/hub';
import { WidgetKind, WidgetLayer, WidgetSize, type WidgetSetting } from '../../../../shared/widgets';
import { Segmented, useHeldValue } from '../../../../surfaces/kit';
import { OpacitySlider } from './opacitySlider';

export type WidgetsSectionProps = { hub: Hub; state: HubState };

// The hub applies each change and broadcasts it; the controls show its state, and a control
// whose change failed shows the hub's value again.

function WidgetSettingRow({ hub, kind, setting }: { hub: Hub; kind: WidgetKind; setting: WidgetSetting }) {
  const name = t.widgetNames[kind];
  const change = (fields: Partial<WidgetSetting>) => hub.setWidgets({ [kind]: fields });
  const enabled = useHeldValue(setting.enabled);
  return (
    <div class="widget-setting">
      <label class="check">
        <input
          type="checkbox"
          checked={enabled.value}
          disabled={enabled.sending}
          onChange={(e) => void enabled.send(e.currentTarget.checked, (on) => hub.setWidgets({ [kind]: { enabled: on } }))}
        />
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
  return (
    <fieldset class="stop widgets-settings">
      <legend>{t.widgetsTitle}</legend>
      <OpacitySlider opacity={state.opacity} setOpacity={(fraction) => hub.setOpacity(fraction)} />
      {WidgetKind.map((kind) => (
        <WidgetSettingRow key={kind} hub={hub} kind={kind} setting={state.widgets[kind]} />
      ))}
      <p class="muted">{t.widgetsHint}</p>
    </fieldset>
  );
}
