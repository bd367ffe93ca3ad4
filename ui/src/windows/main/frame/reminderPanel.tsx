// The editor of one reminder, shown under the row whose chip is open: its level and call mode,
// a new time, or cancelling it.
import { useEffect, useRef } from 'preact/hooks';
import { CallMode, Level, type Reminder } from '../../../shared/contract';
import { dictionary as t } from '../../../shared/i18n';
import { datetimeLocalValue, isFiredReminder, localInputInstant, relativeDayLabel, useFieldEdits, useHeldValue, useKept } from '../../../surfaces/kit';
import { useBusyAction } from '../views/useBusy';

export type ReminderPanelProps = { reminder: Reminder; now: Date };

export function ReminderPanel({ reminder, now }: ReminderPanelProps) {
  const { busy, run } = useBusyAction();
  // Kept where the panel stands (its row or the task panel), so a new time being typed stays
  // when the row moves or the panel is opened again.
  const [editing, setEditing, stopEditing] = useKept(`reminder-editing-${reminder.id}`, false);
  // A refused level or call mode goes back to the reminder's own.
  const level = useHeldValue(reminder.level);
  const call = useHeldValue(reminder.call);
  const update = (fields: { level: Level } | { call: CallMode }) => run((api) => api.updateReminder(reminder.id, fields));

  if (editing) return <ReminderTimeForm reminder={reminder} onDone={stopEditing} />;
  return (
    <div class="reminder-panel">
      <span>🔔 {relativeDayLabel(reminder.fireAt, now)}</span>
      {!isFiredReminder(reminder) && (
        <>
          <select aria-label={t.levelLabel} title={t.levelLabel} value={level.value}
            disabled={busy}
            onChange={(e) => void level.send(e.currentTarget.value as Level, (chosen) => update({ level: chosen }))}
          >
            {Level.map((level) => (
              <option key={level} value={level}>
                {t.levels[level]}
              </option>
            ))}
          </select>
          <select aria-label={t.callLabel} title={t.callLabel} value={call.value}
            disabled={busy}
            onChange={(e) => void call.send(e.currentTarget.value as CallMode, (chosen) => update({ call: chosen }))}
          >
            {CallMode.map((mode) => (
              <option key={mode} value={mode}>
                {t.callModes[mode]}
              </option>
            ))}
          </select>
        </>
      )}
      <button type="button" onClick={() => setEditing(true)}>
        🕒 {t.changeTime}
      </button>
      <button type="button" disabled={busy} onClick={() => void run((api) => api.ack(reminder.id, { action: 'cancel' }))}>
        {t.cancelReminder}
      </button>
    </div>
  );
}

function ReminderTimeForm({ reminder, onDone }: { reminder: Reminder; onDone: () => void }) {
  const { busy, run } = useBusyAction();
  // Until the user changes the time it shows the reminder's own, and Save sends nothing.
  const fields = useFieldEdits(`reminder-time-${reminder.id}`, { fireAt: datetimeLocalValue(reminder.fireAt) });
  const value = fields.shown.fireAt;
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => input.current?.focus(), []);

  const save = async (event: Event) => {
    event.preventDefault();
    const typed = fields.changed.fireAt;
    if (typed === undefined) return done();
    // The input holds a local time; the server gets the instant it names.
    const fireAt = localInputInstant(typed);
    if (fireAt === null) return;
    if (await run((api) => api.updateReminder(reminder.id, { fireAt }))) done();
  };
  const done = () => {
    fields.forget();
    onDone();
  };

  return (
    <form class="reminder-panel" onSubmit={save}>
      <span aria-hidden="true">🔔</span>
      <input ref={input} type="datetime-local" class="ltr" aria-label={t.timeLabel} value={value} onInput={(e) => fields.type('fireAt', e.currentTarget.value)} />
      <button type="submit" class="primary" disabled={busy}>
        {t.save}
      </button>
      <button type="button" onClick={done}>
        {t.cancel}
      </button>
    </form>
  );
}
