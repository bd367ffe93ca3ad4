// What leaving a field of the task panel sends: one field's change, or nothing when the text
// says what the field showed when the user began typing (`shown`) or cannot be sent.
import type { Task, UpdateTaskRequest } from '../../../../shared/contract';
import { localInputInstant, type FieldChange as KitFieldChange } from '../../../../surfaces/kit';

export const ESTIMATE_MIN = 1;
export const ESTIMATE_MAX = 600;

/** A field's outcome: the request to send (null: nothing), and whether the text goes back. */
export type FieldChange = KitFieldChange<UpdateTaskRequest>;

const nothing: FieldChange = { request: null, revert: false };

export function titleChange(text: string, shown: string): FieldChange {
  const title = text.trim();
  if (title === '') return { request: null, revert: true };
  return title === shown.trim() ? nothing : { request: { title }, revert: false };
}

/** Times as the input shows them: an untouched field sends nothing. */
export function timeChange(field: 'scheduledAt' | 'dueAt', text: string, shown: string): FieldChange {
  if (text === shown) return nothing;
  if (text.trim() === '') return { request: { [field]: null }, revert: false };
  const instant = localInputInstant(text);
  return instant === null ? { request: null, revert: true } : { request: { [field]: instant }, revert: false };
}

/** An estimate as typed: null for an empty text, undefined for one that is no whole number in range. */
function readEstimate(text: string): number | null | undefined {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const value = /^\d+(\.\d+)?$/.test(trimmed) ? Number(trimmed) : NaN;
  return Number.isInteger(value) && value >= ESTIMATE_MIN && value <= ESTIMATE_MAX ? value : undefined;
}

export function estimateChange(text: string, shown: string): FieldChange {
  const estimate = readEstimate(text);
  if (estimate === undefined) return { request: null, revert: true };
  return estimate === readEstimate(shown) ? nothing : { request: { estimateMin: estimate }, revert: false };
}

export function notesChange(text: string, shown: string): FieldChange {
  const notes = text.trim();
  if (notes === shown.trim()) return nothing;
  return { request: { notes: notes === '' ? null : notes }, revert: false };
}

/** The stored estimate as the field shows it. */
export function estimateText(task: Pick<Task, 'estimateMin'>): string {
  return task.estimateMin === null ? '' : String(task.estimateMin);
}
