// The reminder that has fired and waits for an answer: critical ones first, then the newest.
import type { Reminder } from '../../../shared/contract';
import { dictionary } from '../../../shared/i18n';
import { relativeDayLabel, sortFiredReminders, useLoader } from '../../../surfaces/kit';
import type { CardWidgetProps } from '../cardProps';
import { useWidgetAction } from '../useWidgetAction';
import './ReminderWidget.css';

/** The reminder the widget shows of the open ones, if any has fired. */
export const shownReminder = (items: readonly Reminder[]): Reminder | undefined => sortFiredReminders(items)[0];

export function ReminderWidget({ state, hub, api, size, now }: CardWidgetProps) {
  // A reminder firing or being settled moves no change counter, but it adds or removes the
  // actions the hub remembers for it: the list follows both.
  const fired = Object.keys(state.live.knownActions).sort().join(' ');
  const open = useLoader(api, (client) => client.reminders('open'), `${state.live.changes} ${fired}`);
  const reminder = shownReminder(open.data?.items ?? []);
  const { failed, busy, run } = useWidgetAction();
  const failure = failed && <p class="wmuted">{dictionary.actionFailed}</p>;
  if (!reminder) {
    return (
      <>
        <p class="wmuted">{dictionary.notifEmpty}</p>
        {failure}
      </>
    );
  }
  const taskId = reminder.targetType === 'task' ? reminder.targetId : null;
  const start = api && taskId && (() => run(async () => {
    await api.ack(reminder.id, { action: 'on_my_way' });
    await api.startFocus({ taskId });
  }));
  return (
    <>
      <p class="wreminder" dir="auto">
        {reminder.message}
      </p>
      {size !== 'compact' && <p class="wmuted">{relativeDayLabel(reminder.fireAt, now)}</p>}
      <div class="wbuttons">
        <button type="button" class="primary" disabled={busy} onClick={() => run(() => hub.ack(reminder.id, 'done'))}>
          {dictionary.btnDone}
        </button>
        <button type="button" disabled={busy} onClick={() => run(() => hub.ack(reminder.id, 'snooze'))}>
          {dictionary.ack('snooze', state.snoozeShortMin)}
        </button>
        {start && (
          <button type="button" disabled={busy} onClick={start}>
            {dictionary.btnStart}
          </button>
        )}
        {size === 'expanded' && (
          <button type="button" class="ghost" onClick={() => void hub.openMain({ view: 'tasks' }).catch(() => undefined)}>
            {dictionary.btnReschedule}
          </button>
        )}
      </div>
      {failure}
    </>
  );
}
