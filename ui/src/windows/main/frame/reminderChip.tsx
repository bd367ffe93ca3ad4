// The bell chip of one reminder on a task or reminder row.
import type { Reminder } from '../../../shared/contract';

export type ReminderChipProps = {
  reminder: Reminder;
  now: Date;
  /** The row's own time, or null: a chip at the row's time shows the bell alone. */
  rowTime: string | null;
  open: boolean;
  onToggle: () => void;
};

export function ReminderChip({ reminder, open, onToggle }: ReminderChipProps) {
  return (
    <button type="button" class={`bell level-${reminder.level}`} aria-expanded={open} onClick={onToggle}>
      🔔
    </button>
  );
}
