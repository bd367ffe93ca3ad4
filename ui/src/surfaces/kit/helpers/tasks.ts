// Tasks and reminders by time and state.
import type { Reminder, Task } from '../../../shared/contract';

/** The task's scheduled time, else its due time. */
export function taskTime(task: Pick<Task, 'scheduledAt' | 'dueAt'>): string | null {
  return task.scheduledAt ?? task.dueAt ?? null;
}

/**
 * Orders by time, earliest first, items with a time before those without, and those without
 * by creation, latest first. Times are compared as instants, whatever their offsets.
 */
export function byTimeThenNewest<T>(timeOf: (item: T) => string | null, createdOf: (item: T) => string) {
  return (a: T, b: T): number => {
    const ta = timeOf(a);
    const tb = timeOf(b);
    if (ta !== null && tb !== null) return Date.parse(ta) - Date.parse(tb);
    if (ta !== null) return -1;
    if (tb !== null) return 1;
    return Date.parse(createdOf(b)) - Date.parse(createdOf(a));
  };
}

/** A new list: timed tasks first, earliest first; untimed ones newest first. */
export function sortTasks(tasks: readonly Task[]): Task[] {
  return [...tasks].sort(byTimeThenNewest<Task>(taskTime, (t) => t.createdAt));
}

export function isActiveReminder(reminder: Pick<Reminder, 'state'>): boolean {
  return reminder.state === 'pending' || reminder.state === 'sent' || reminder.state === 'escalating';
}

export function isFiredReminder(reminder: Pick<Reminder, 'state'>): boolean {
  return reminder.state === 'sent' || reminder.state === 'escalating';
}

export function byFireTime(a: Pick<Reminder, 'fireAt'>, b: Pick<Reminder, 'fireAt'>): number {
  return Date.parse(a.fireAt) - Date.parse(b.fireAt);
}
