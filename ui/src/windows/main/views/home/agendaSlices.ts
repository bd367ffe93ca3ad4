// The slices of the day's agenda that the home cards show.
import type { AgendaItem, Level } from '../../../../shared/contract';

export const todayLength = 6;
export const scheduleLength = 4;
export const remindersLength = 4;

export type ReminderEntry = { id: string; title: string; at: string; level: Level };

export function todayTasks(items: readonly AgendaItem[]): AgendaItem[] {
  return items.filter((item) => item.kind === 'task').slice(0, todayLength);
}

/** Timed items that have not ended yet. */
export function scheduleItems(items: readonly AgendaItem[], now: Date): AgendaItem[] {
  return items
    .filter((item) => !item.allDay && Date.parse(item.endsAt ?? item.at) >= now.getTime())
    .slice(0, scheduleLength);
}

/** A reminder item stands for itself; a task or an event for each of its reminders. */
export function reminderEntries(items: readonly AgendaItem[], now: Date): ReminderEntry[] {
  const entries = items.flatMap((item): ReminderEntry[] =>
    item.kind === 'reminder'
      ? [{ id: item.id, title: item.title, at: item.at, level: item.importance ?? 'normal' }]
      : item.reminders.map((r) => ({ id: r.id, title: item.title, at: r.fireAt, level: r.level })),
  );
  return entries
    .filter((entry) => Date.parse(entry.at) >= now.getTime())
    .sort((a, b) => Date.parse(a.at) - Date.parse(b.at))
    .slice(0, remindersLength);
}
