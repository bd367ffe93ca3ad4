// The rows of the task and reminder lists: one per task with its active reminders, one per
// active reminder that belongs to no listed task.
import type { Reminder, Task } from '../../../shared/contract';
import { byFireTime, byTimeThenNewest, isActiveReminder, taskTime } from './tasks';

export type TaskRow = { kind: 'task'; id: string; task: Task; reminders: Reminder[]; time: string | null };
export type ReminderRow = { kind: 'reminder'; id: string; reminder: Reminder; time: string | null };
export type AgendaRow = TaskRow | ReminderRow;

/** A titled group of rows; `key` is "reminders" or an area, or a time group. */
export type RowGroup = { key: string; label: string; rows: AgendaRow[] };

export function rowReminders(row: AgendaRow): Reminder[] {
  return row.kind === 'task' ? row.reminders : [row.reminder];
}

const createdOf = (row: AgendaRow) => (row.kind === 'task' ? row.task.createdAt : row.reminder.createdAt);

/** A new list: rows with a time first, earliest first; rows without, newest first. */
export function sortAgendaRows(rows: readonly AgendaRow[]): AgendaRow[] {
  return [...rows].sort(byTimeThenNewest((row: AgendaRow) => row.time, createdOf));
}

export function agendaRows(tasks: readonly Task[], reminders: readonly Reminder[]): AgendaRow[] {
  const active = reminders.filter(isActiveReminder).sort(byFireTime);
  const listed = new Set(tasks.map((t) => t.id));
  const targets = (r: Reminder) => (r.targetType === 'task' && r.targetId !== null ? r.targetId : null);
  const rows: AgendaRow[] = tasks.map((task) => {
    const own = active.filter((r) => targets(r) === task.id);
    return { kind: 'task', id: task.id, task, reminders: own, time: taskTime(task) ?? own[0]?.fireAt ?? null };
  });
  for (const reminder of active) {
    const target = targets(reminder);
    if (target === null || !listed.has(target)) rows.push({ kind: 'reminder', id: reminder.id, reminder, time: reminder.fireAt });
  }
  return sortAgendaRows(rows);
}
