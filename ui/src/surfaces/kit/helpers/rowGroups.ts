// The task list's groups (by area, by time) and its tree of steps.
import { Area } from '../../../shared/contract/vocabularies';
import { dictionary } from '../../../shared/i18n';
import { rowReminders, type AgendaRow, type RowGroup, type TaskRow } from './agendaRows';
import { startOfLocalDay } from './days';
import { byCreation } from './focus';
import { byFireTime } from './tasks';

/** Steps below a top row that the tree shows, and steps up that a row's top is looked for. */
export const treeDepthLimit = 5;

export const timeGroupKeys = ['now', 'today', 'week', 'later'] as const;
export type TimeGroupKey = (typeof timeGroupKeys)[number];

const hourMs = 3600000;

const isTaskRow = (row: AgendaRow): row is TaskRow => row.kind === 'task';

function taskRowsById(rows: readonly AgendaRow[]): Map<string, TaskRow> {
  const byId = new Map<string, TaskRow>();
  for (const row of rows) if (isTaskRow(row) && !byId.has(row.id)) byId.set(row.id, row);
  return byId;
}

/** Reminders without a task first, then one group per area in the vocabulary's order. */
export function groupRowsByArea(rows: readonly AgendaRow[]): RowGroup[] {
  const groups: RowGroup[] = [{ key: 'reminders', label: dictionary.remindersOnly, rows: rows.filter((r) => r.kind === 'reminder') }];
  for (const area of Area) {
    groups.push({ key: area, label: dictionary.areas[area], rows: rows.filter((r) => isTaskRow(r) && r.task.area === area) });
  }
  return groups.filter((g) => g.rows.length > 0);
}

/**
 * Each top row followed by its steps, depth first, each level in creation order. Steps deeper
 * than the limit, and rows whose parent chain never reaches a top row (cycles), are left out.
 */
export function flattenTree(rows: readonly AgendaRow[]): AgendaRow[] {
  const byId = taskRowsById(rows);
  const isChild = (row: AgendaRow) => isTaskRow(row) && row.task.parentId !== null && byId.has(row.task.parentId);
  const children = new Map<string, TaskRow[]>();
  for (const row of rows) {
    if (!isChild(row)) continue;
    const parentId = (row as TaskRow).task.parentId!;
    children.set(parentId, [...(children.get(parentId) ?? []), row as TaskRow]);
  }
  for (const list of children.values()) list.sort((a, b) => byCreation(a.task, b.task));
  const out: AgendaRow[] = [];
  const walk = (row: AgendaRow, depth: number) => {
    out.push(row);
    if (!isTaskRow(row) || depth >= treeDepthLimit) return;
    for (const child of children.get(row.id) ?? []) walk(child, depth + 1);
  };
  for (const row of rows) if (!isChild(row)) walk(row, 0);
  return out;
}

function timeGroupOf(time: string | null, now: Date): TimeGroupKey {
  if (time === null) return 'later';
  const t = Date.parse(time);
  if (t <= now.getTime() + hourMs) return 'now';
  if (t < startOfLocalDay(now, 1).getTime()) return 'today';
  if (t < startOfLocalDay(now, 7).getTime()) return 'week';
  return 'later';
}

/** Rows by the time of their top row, so a task's steps stay in its group, in tree order. */
export function groupRowsByTime(rows: readonly AgendaRow[], now: Date): RowGroup[] {
  const byId = taskRowsById(rows);
  const topOf = (row: AgendaRow): AgendaRow => {
    let top = row;
    for (let step = 0; step < treeDepthLimit; step++) {
      const parent = isTaskRow(top) && top.task.parentId !== null ? byId.get(top.task.parentId) : undefined;
      if (!parent) break;
      top = parent;
    }
    return top;
  };
  const tree = flattenTree(rows);
  const groupOf = new Map(tree.map((row) => [row, timeGroupOf(topOf(row).time, now)]));
  return timeGroupKeys
    .map((key) => ({ key, label: dictionary.timeGroups[key], rows: tree.filter((row) => groupOf.get(row) === key) }))
    .filter((g) => g.rows.length > 0);
}

/** The parent ids that task rows name, whether or not the parent is listed. */
export function parentIds(rows: readonly AgendaRow[]): Set<string> {
  const ids = new Set<string>();
  for (const row of rows) if (isTaskRow(row) && row.task.parentId !== null) ids.add(row.task.parentId);
  return ids;
}

/** The rows that carry reminders, by the fire time of their first. */
export function sortRowsWithReminders(rows: readonly AgendaRow[]): AgendaRow[] {
  return rows.filter((r) => rowReminders(r).length > 0).sort((a, b) => byFireTime(rowReminders(a)[0]!, rowReminders(b)[0]!));
}
