// What a task row's snooze acts on: a reminder that is already calling for the task takes the
// snooze, so the user is not asked again in a minute; otherwise the task itself moves.
import type { ReminderState } from '../../../../shared/contract';

export type SnoozeTarget = { kind: 'reminder'; id: string } | { kind: 'task'; id: string };

type ReminderLike = { id: string; state: ReminderState; fireAt: string };

const fired = (state: ReminderState) => state === 'sent' || state === 'escalating';

/** The first fired reminder in fire order, else the task. */
export function snoozeTarget(taskId: string, reminders: readonly ReminderLike[]): SnoozeTarget {
  let first: ReminderLike | null = null;
  for (const r of reminders) {
    if (fired(r.state) && (first === null || Date.parse(r.fireAt) < Date.parse(first.fireAt))) first = r;
  }
  return first ? { kind: 'reminder', id: first.id } : { kind: 'task', id: taskId };
}
