// Notes as the lists show them: filtered by a query and titled.
import type { Note } from '../../../shared/contract';
import { currentLocale, type Locale } from '../../../shared/i18n';

/** The length of a title cut from a note's first line, in UTF-16 code units. */
export const noteTitleCut = 80;

/** Unarchived notes whose title or body holds the query (any case), newest first. */
export function filterNotes(notes: readonly Note[], query: string, locale: Locale = currentLocale()): Note[] {
  const q = query.trim().toLocaleLowerCase(locale);
  const matches = (note: Note) => q === '' || `${note.title ?? ''}\n${note.body}`.toLocaleLowerCase(locale).includes(q);
  return notes.filter((n) => !n.archived && matches(n)).sort((a, b) => Date.parse(b.createdAt) - Date.parse(a.createdAt));
}

const isHighSurrogate = (code: number) => code >= 0xd800 && code <= 0xdbff;

/** The title, or the body's first line cut to 80 code units without halving a character. */
export function noteTitle(note: Pick<Note, 'title' | 'body'>): string {
  if (note.title !== null) return note.title;
  const line = note.body.split(/\r\n|\r|\n/, 1)[0] ?? '';
  if (line.length <= noteTitleCut) return line;
  // A cut between the halves of a surrogate pair would leave a broken character at the end.
  const end = isHighSurrogate(line.charCodeAt(noteTitleCut - 1)) ? noteTitleCut - 1 : noteTitleCut;
  return line.slice(0, end);
}
