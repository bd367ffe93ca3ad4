// Whether two rows show the same: a reload parses fresh records, so identity says nothing.
import type { AgendaRow } from '../../../../surfaces/kit';

function sameFields<T extends object>(a: T, b: T): boolean {
  if (a === b) return true;
  const keys = Object.keys(a) as (keyof T)[];
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => a[key] === b[key]);
}

function sameList<T extends object>(a: readonly T[], b: readonly T[]): boolean {
  return a.length === b.length && a.every((item, i) => sameFields(item, b[i] as T));
}

export function sameRow(a: AgendaRow, b: AgendaRow): boolean {
  if (a === b) return true;
  if (a.kind !== b.kind || a.id !== b.id || a.time !== b.time) return false;
  if (a.kind === 'task' && b.kind === 'task') return sameFields(a.task, b.task) && sameList(a.reminders, b.reminders);
  return a.kind === 'reminder' && b.kind === 'reminder' && sameFields(a.reminder, b.reminder);
}
