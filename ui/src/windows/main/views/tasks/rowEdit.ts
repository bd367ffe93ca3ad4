// What saving a task row's editor sends: the fields the user changed, and no others.
import type { UpdateTaskRequest } from '../../../../shared/contract';
import { localInputInstant } from '../../../../surfaces/kit';

/** The row editor's fields: the title and the scheduled time as the date-time input shows it. */
export type RowFields = { title: string; time: string };

/** The request for the changed fields; null when they cannot be saved (an emptied title). */
export function rowUpdate(changed: Partial<RowFields>): UpdateTaskRequest | null {
  const request: UpdateTaskRequest = {};
  if (changed.title !== undefined) {
    const title = changed.title.trim();
    if (title === '') return null;
    request.title = title;
  }
  // An emptied time clears it.
  if (changed.time !== undefined) request.scheduledAt = localInputInstant(changed.time);
  return request;
}
