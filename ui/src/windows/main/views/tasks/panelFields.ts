// What leaving a field of the task panel sends: one field's change, or nothing when the text
// says what the task already holds or cannot be sent.
import type { Task, UpdateTaskRequest } from '../../../../shared/contract';
import { localInputInstant, type FieldChange as KitFieldChange } from '../../../../surfaces/kit';

export const ESTIMATE_MIN = 1;
export const ESTIMATE_MAX = 600;

/** A field's outcome: the request to send (null: nothing), and whether the text goes back. */
export type FieldChange = KitFieldChange<UpdateTaskRequest>;

const nothing: FieldChange = { request: null, revert: false };

export function titleChange(text: string, task: Pick<Task, 'title'>): FieldChange {
  const title = text.trim();
  if (title === '') return { request: null, revert: true };
  return title === task.title.trim() ? nothing : { request: { title }, revert: false };
}

/** `shown` is what the stored time shows in the input, so an untouched field sends nothing. */
export function timeChange(field: 'scheduledAt' | 'dueAt', text: string, shown: string): FieldChange {
  if (text === shown) return nothing;
  if (text.trim() === '') return { request: { [field]: null }, revert: false };
  const instant = localInputInstant(text);
  return instant === null ? { request: null, revert: true } : { request: { [field]: instant }, revert: false };
}

export function estimateChange(text: string, task: Pick<Task, 'estimateMin'>): FieldChange {
  const trimmed = text.trim();
  let estimate: number | null = null;
  if (trimmed !== '') {
    const value = /^\d+(\.\d+)?$/.test(trimmed) ? Number(trimmed) : NaN;
    if (!Number.isInteger(value) || value < ESTIMATE_MIN || value > ESTIMATE_MAX) return { request: null, revert: true };
    estimate = value;
  }
  return estimate === task.estimateMin ? nothing : { request: { estimateMin: estimate }, revert: false };
}

export function notesChange(text: string, task: Pick<Task, 'notes'>): FieldChange {
  const notes = text.trim();
  if (notes === (task.notes ?? '').trim()) return nothing;
  return { request: { notes: notes === '' ? null : notes }, revert: false };
}

/** The stored estimate as the field shows it. */
export function estimateText(task: Pick<Task, 'estimateMin'>): string {
  return task.estimateMin === null ? '' : String(task.estimateMin);
}
