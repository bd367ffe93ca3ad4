// The tasks view's list: rows filtered by area, grouped by time or area (or the rows that carry
// reminders alone), and the handled reminders below them.
import { Area as areaValues, type Area, type Level, type Reminder } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import {
  flattenTree,
  groupRowsByArea,
  groupRowsByTime,
  isActiveReminder,
  sortRowsWithReminders,
  type AgendaRow,
} from '../../../../surfaces/kit';

export type Grouping = 'time' | 'area';
export type AreaFilter = 'all' | Area;
/** A group as the view shows it; the reminder-only list has no heading. */
export type ShownGroup = { key: string; label: string | null; rows: AgendaRow[] };

/** How many handled reminders the view lists at most. */
export const HANDLED_LIMIT = 30;

/** The stored grouping: "area" reads as itself, anything else as "time". */
export function readGrouping(stored: string | null): Grouping {
  return stored === 'area' ? 'area' : 'time';
}

/** An area keeps its own task rows only; reminders that stand alone drop out. */
export function filterByArea(rows: readonly AgendaRow[], filter: AreaFilter): AgendaRow[] {
  return filter === 'all' ? [...rows] : rows.filter((row) => row.kind === 'task' && row.task.area === filter);
}

/** The areas, in their order, that have at least one task row. */
export function areasWithTasks(rows: readonly AgendaRow[]): Area[] {
  const present = new Set(rows.flatMap((row) => (row.kind === 'task' ? [row.task.area] : [])));
  return areaValues.filter((area) => present.has(area));
}

export function taskGroups(rows: readonly AgendaRow[], view: { onlyWithReminder: boolean; grouping: Grouping }, now: Date): ShownGroup[] {
  if (view.onlyWithReminder) {
    const carrying = sortRowsWithReminders([...rows]);
    return carrying.length === 0 ? [] : [{ key: 'with-reminder', label: null, rows: carrying }];
  }
  if (view.grouping === 'time') return groupRowsByTime([...rows], now);
  return groupRowsByArea([...rows]).map((group) => ({ ...group, rows: flattenTree(group.rows) }));
}

/** Reminders no longer active, the latest first (equal times keep their order), at most 30. */
export function handledReminders(reminders: readonly Reminder[]): Reminder[] {
  return reminders
    .filter((r) => !isActiveReminder(r))
    .map((r, i) => ({ r, i, at: Date.parse(r.fireAt) }))
    .sort((a, b) => b.at - a.at || a.i - b.i)
    .slice(0, HANDLED_LIMIT)
    .map(({ r }) => r);
}

const levelRank: Readonly<Record<Level, number>> = { normal: 0, important: 1, critical: 2 };

/** The loudest level among a row's reminders; normal without any. */
export function rowLevel(reminders: readonly { level: Level }[]): Level {
  return reminders.reduce<Level>((loudest, r) => (levelRank[r.level] > levelRank[loudest] ? r.level : loudest), 'normal');
}

/** The handled tag of a reminder's state; a state without a text of its own shows as itself. */
export function handledText(state: Reminder['state']): string {
  const texts: Partial<Record<Reminder['state'], string>> = t.handled;
  return texts[state] ?? state;
}
