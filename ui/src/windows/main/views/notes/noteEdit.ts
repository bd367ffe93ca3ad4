// What saving an edited note sends: the fields the user changed, and no others.
import type { UpdateNoteRequest } from '../../../../shared/contract';

export type NoteFields = { title: string; body: string };

/** The request for the changed fields; null when they cannot be saved (a body of blanks only). */
export function noteUpdate(changed: Partial<NoteFields>): UpdateNoteRequest | null {
  const { title, body } = changed;
  if (body !== undefined && body.trim() === '') return null;
  const request: UpdateNoteRequest = {};
  if (body !== undefined) request.body = body;
  // An emptied title sends none, so the stored one stays.
  if (title !== undefined && title.trim() !== '') request.title = title.trim();
  return request;
}
