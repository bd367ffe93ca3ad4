import { dictionary as t } from '../../../../shared/i18n';
import type { StartAtLoginSwitch } from './startAtLoginSwitch';

export type GeneralSectionProps = {
  serverUrl: string | null;
  autostart: StartAtLoginSwitch;
  /** The sign-out was pressed once: its confirmation shows until the view is left. */
  confirmingSignOut: boolean;
  onAskSignOut: () => void;
  onSignOut: () => void;
};

export function GeneralSection({ serverUrl, autostart, confirmingSignOut, onAskSignOut, onSignOut }: GeneralSectionProps) {
  return (
    <fieldset class="stop">
      <legend>{t.settingsSections.general}</legend>
      <p class="muted">
        {t.connectedTo} <span class="ltr">{serverUrl}</span>
      </p>
      <label class="check">
        <input
          type="checkbox"
          checked={autostart.on === true}
          disabled={autostart.on === null || autostart.switching}
          onChange={(e) => void autostart.set(e.currentTarget.checked)}
        />
        {t.autostart}
      </label>
      {confirmingSignOut ? (
        <div class="confirm">
          <p>{t.unpairConfirm}</p>
          <button type="button" class="danger" onClick={onSignOut}>
            {t.unpair}
          </button>
        </div>
      ) : (
        <button type="button" onClick={onAskSignOut}>
          {t.unpair}
        </button>
      )}
    </fieldset>
  );
}
