// The always-on-top alert window: the current reminder alert with one button per allowed
// acknowledgement. It follows the system's light or dark look, whatever the user chose elsewhere.
import { useState } from 'preact/hooks';
import type { AckAction } from '../../shared/contract';
import { useHubLocale, useHubState } from '../../shared/hooks';
import type { Hub, HubState } from '../../shared/hub';
import { dictionary } from '../../shared/i18n';
import type { LiveAlert } from '../../shared/live/liveState';
import { useBusy } from '../../surfaces/kit';

export type AlertHub = Pick<Hub, 'getState' | 'ack'>;

const defaultShortSnooze = 15;

function AlertBody({ hub, alert, shortMinutes }: { hub: AlertHub; alert: LiveAlert; shortMinutes: number }) {
  // One acknowledgement per alert at a time: a double click must not snooze twice or ack a
  // reminder the first click already closed.
  const { busy, whileBusy } = useBusy();
  const [failed, setFailed] = useState(false);

  const acknowledge = (action: AckAction) =>
    whileBusy(async () => {
      setFailed(false);
      try {
        await hub.ack(alert.reminderId, action);
      } catch {
        setFailed(true);
      }
    });

  return (
    <div class="alert" role="alertdialog" aria-labelledby="alert-message">
      <div id="alert-message" class="message" dir="auto">
        {alert.message}
      </div>
      <div class="actions">
        {alert.actions.map((action, index) => (
          <button key={action} type="button" class={index === 0 ? 'primary' : undefined} disabled={busy} onClick={() => void acknowledge(action)}>
            {dictionary.ack(action, shortMinutes)}
          </button>
        ))}
      </div>
      {failed && <div class="error">{dictionary.actionFailed}</div>}
    </div>
  );
}

export type AlertPageProps = {
  hub: AlertHub;
  /** The hub state already seen when the page is built late, shown until the first delivery. */
  initialState?: HubState | null;
};

export function AlertPage({ hub, initialState = null }: AlertPageProps) {
  const state = useHubState<HubState>(hub, initialState);
  useHubLocale(state);
  const alert = state?.live.alert ?? null;
  if (!alert) return <div class="alert" />;
  // Keyed by reminder: a new alert starts without the previous one's failure or busy state.
  return <AlertBody key={alert.reminderId} hub={hub} alert={alert} shortMinutes={state?.snoozeShortMin ?? defaultShortSnooze} />;
}
