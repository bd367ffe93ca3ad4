// The editor of one reminder, shown under the row whose chip is open.
import type { Reminder } from '../../../shared/contract';

export type ReminderPanelProps = { reminder: Reminder; now: Date };

export function ReminderPanel({ reminder }: ReminderPanelProps) {
  return (
    <div class="reminder-panel">
      <span dir="auto">{reminder.message}</span>
    </div>
  );
}
