// The editor of one reminder, shown under the row whose chip is open: its level and call mode,
// a new time, or cancelling it.
import { useEffect, useRef, useState } from 'preact/hooks';
import { CallMode, Level, type Reminder } from '../../../shared/contract';
import { dictionary as t } from '../../../shared/i18n';
import { datetimeLocalValue, isFiredReminder, relativeDayLabel } from '../../../surfaces/kit';
import { useActionRunner } from './actionRunner';

export type ReminderPanelProps = { reminder: Reminder; now: Date };

export function ReminderPanel({ reminder, now }: ReminderPanelProps) {
  const { runAction } = useActionRunner();
  const [editing, setEditing] = useState(false);
  const update = (fields: { level: Level } | { call: CallMode }) => void runAction((api) => api.updateReminder(reminder.id, fields));

  if (editing) return <ReminderTimeForm reminder={reminder} onDone={() => setEditing(false)} />;
  return (
    <div class="reminder-panel">
      <span>🔔 {relativeDayLabel(reminder.fireAt, now)}</span>
      {!isFiredReminder(reminder) && (
        <>
          <select aria-label={t.levelLabel} title={t.levelLabel} value={reminder.level} onChange={(e) => update({ level: e.currentTarget.value as Level })}>
            {Level.map((level) => (
              <option key={level} value={level}>
                {t.levels[level]}
              </option>
            ))}
          </select>
          <select aria-label={t.callLabel} title={t.callLabel} value={reminder.call} onChange={(e) => update({ call: e.currentTarget.value as CallMode })}>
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
      <button type="button" onClick={() => void runAction((api) => api.ack(reminder.id, { action: 'cancel' }))}>
        {t.cancelReminder}
      </button>
    </div>
  );
}

function ReminderTimeForm({ reminder, onDone }: { reminder: Reminder; onDone: () => void }) {
  const { runAction } = useActionRunner();
  const [value, setValue] = useState(() => datetimeLocalValue(reminder.fireAt));
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => input.current?.focus(), []);

  const save = async (event: Event) => {
    event.preventDefault();
    // The input holds a local time; the server gets the instant it names.
    const at = new Date(value);
    if (value === '' || Number.isNaN(at.getTime())) return;
    const fireAt = at.toISOString();
    if (await runAction((api) => api.updateReminder(reminder.id, { fireAt }))) onDone();
  };

  return (
    <form class="reminder-panel" onSubmit={save}>
      <span aria-hidden="true">🔔</span>
      <input ref={input} type="datetime-local" class="ltr" aria-label={t.timeLabel} value={value} onInput={(e) => setValue(e.currentTarget.value)} />
      <button type="submit" class="primary">
        {t.save}
      </button>
      <button type="button" onClick={onDone}>
        {t.cancel}
      </button>
    </form>
  );
}
