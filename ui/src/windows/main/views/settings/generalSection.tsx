import { useState } from 'preact/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import type { StartAtLoginSwitch } from './startAtLoginSwitch';

export type GeneralSectionProps = {
  serverUrl: string | null;
  autostart: StartAtLoginSwitch;
  /** The sign-out was pressed once: its confirmation shows until the view is left. */
  confirmingSignOut: boolean;
  onAskSignOut: () => void;
  /** The hub's sign-out; a failure means the device token is still stored. */
  onSignOut: () => Promise<unknown>;
};

/** The confirmed sign-out: one call at a time, and its failure shown, as the device is still signed in. */
function useSignOut(onSignOut: () => Promise<unknown>) {
  const [running, setRunning] = useState(false);
  const [failed, setFailed] = useState(false);
  const signOut = async () => {
    if (running) return;
    setRunning(true);
    setFailed(false);
    try {
      await onSignOut();
    } catch {
      setFailed(true);
    } finally {
      setRunning(false);
    }
  };
  return { running, failed, signOut };
}

export function GeneralSection({ serverUrl, autostart, confirmingSignOut, onAskSignOut, onSignOut }: GeneralSectionProps) {
  const signOut = useSignOut(onSignOut);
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
          <button type="button" class="danger" disabled={signOut.running} onClick={() => void signOut.signOut()}>
            {t.unpair}
          </button>
          {signOut.failed && (
            <p class="error" role="alert">
              {t.actionFailed}
            </p>
          )}
        </div>
      ) : (
        <button type="button" onClick={onAskSignOut}>
          {t.unpair}
        </button>
      )}
    </fieldset>
  );
}
