// The bell chip of one reminder on a task or reminder row.
import type { Reminder } from '../../../shared/contract';
import { dictionary as t } from '../../../shared/i18n';
import { isFiredReminder, relativeDayLabel } from '../../../surfaces/kit';

export type ReminderChipProps = {
  reminder: Reminder;
  now: Date;
  /** The row's own time, or null: a chip at the row's time shows the bell alone. */
  rowTime: string | null;
  open: boolean;
  onToggle: () => void;
};

const sameInstant = (a: string | null, b: string) => a !== null && Date.parse(a) === Date.parse(b);

export function ReminderChip({ reminder, now, rowTime, open, onToggle }: ReminderChipProps) {
  const when = relativeDayLabel(reminder.fireAt, now);
  const name = t.reminderBell(when, t.levels[reminder.level]);
  const text = isFiredReminder(reminder) ? `🔔 ${t.waitingForAck}` : sameInstant(rowTime, reminder.fireAt) ? '🔔' : `🔔 ${when}`;
  return (
    <button type="button" class={`bell level-${reminder.level}`} aria-expanded={open} aria-label={name} title={name} onClick={onToggle}>
      {text}
    </button>
  );
}
