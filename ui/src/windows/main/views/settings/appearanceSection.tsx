import { brandRecord, motionOptions, themeOptions, type Appearance } from '../../../../shared/design';
import { dictionary as t } from '../../../../shared/i18n';
import type { Hub, HubState } from '../../../../shared/hub';
import { Segmented, useHeldValue } from '../../../../surfaces/kit';

export type AppearanceSectionProps = { hub: Hub; state: HubState };

export function AppearanceSection({ hub, state }: AppearanceSectionProps) {
  const { appearance } = state;
  // A refused change gives way to the hub's appearance (the rows show the held value after a send).
  const change = (fields: Partial<Appearance>) => hub.setAppearance(fields);
  const mascot = useHeldValue(appearance.mascot);
  return (
    <fieldset class="stop">
      <legend>{t.appearanceTitle}</legend>
      <div class="stop-row">
        <span>{t.themeLabel}</span>
        <Segmented
          label={t.themeLabel}
          options={themeOptions.map((theme) => ({ value: theme, label: t.themes[theme] }))}
          value={appearance.theme}
          onChange={(theme) => change({ theme })}
        />
      </div>
      <div class="stop-row">
        <span>{t.motionLabel}</span>
        <Segmented
          label={t.motionLabel}
          options={motionOptions.map((motion) => ({ value: motion, label: t.motions[motion] }))}
          value={appearance.motion}
          onChange={(motion) => change({ motion })}
        />
      </div>
      {brandRecord.mascot.enabled && (
        <label class="check">
          <input
            type="checkbox"
            checked={mascot.value}
            disabled={mascot.sending}
            onChange={(e) => void mascot.send(e.currentTarget.checked, (shown) => hub.setAppearance({ mascot: shown }))}
          />
          {t.mascotShow}
        </label>
      )}
    </fieldset>
  );
}
