// Focus sessions as the views show them: progress, the open steps of a task and the record of a
// paused session.
import type { Task } from '../../../shared/contract';

export type FocusProgress = { remainingSec: number; fraction: number };

/** A paused focus session as the focus view keeps it: whole minutes left, 1 to 240. */
export type FocusPause = { taskId: string | null; title: string | null; minutes: number };

/** The longest pause a stored record may claim, in minutes. */
export const maxPauseMinutes = 240;

/** Seconds left and the part of the planned time already past (below 0 before the start). */
export function focusProgress(start: string, end: string, now: Date): FocusProgress {
  const startMs = Date.parse(start);
  const endMs = Date.parse(end);
  const total = Math.max(1, endMs - startMs);
  const remaining = Math.max(0, endMs - now.getTime());
  return { remainingSec: Math.round(remaining / 1000), fraction: 1 - remaining / total };
}

/** Earlier creation first; equal times by id in text order. */
export function byCreation(a: Pick<Task, 'createdAt' | 'id'>, b: Pick<Task, 'createdAt' | 'id'>): number {
  const d = Date.parse(a.createdAt) - Date.parse(b.createdAt);
  if (d !== 0) return d;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** The child tasks of a parent that are neither done nor dropped, in creation order. */
export function openSubSteps(tasks: readonly Task[], parentId: string | null | undefined): Task[] {
  if (!parentId) return [];
  return tasks.filter((t) => t.parentId === parentId && t.status !== 'done' && t.status !== 'dropped').sort(byCreation);
}

/** The item with the id, else the first item, else none. */
export function pickById<T extends { id: string }>(items: readonly T[], id: string | null | undefined): T | undefined {
  return items.find((item) => item.id === id) ?? items[0];
}

export function pauseRecord(remainingSec: number, taskId: string | null, title: string | null): FocusPause {
  return { taskId, title, minutes: Math.max(1, Math.ceil(remainingSec / 60)) };
}

/** A stored pause record, or none for anything that is not one. */
export function parsePauseRecord(text: string | null | undefined): FocusPause | null {
  if (!text) return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== 'object' || value === null) return null;
  const record = value as Record<string, unknown>;
  if (typeof record.minutes !== 'number' || !(record.minutes >= 1)) return null;
  return {
    taskId: typeof record.taskId === 'string' ? record.taskId : null,
    title: typeof record.title === 'string' ? record.title : null,
    minutes: Math.min(maxPauseMinutes, Math.round(record.minutes)),
  };
}
