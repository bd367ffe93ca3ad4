import { describe, expect, it } from 'vitest';
import type { Note } from '../../../shared/contract';
import { filterNotes, noteTitle } from './notes';

function note(id: string, over: Partial<Note> = {}): Note {
  return {
    id,
    title: null,
    body: '',
    tags: [],
    source: 'manual',
    projectId: null,
    taskId: null,
    private: false,
    archived: false,
    createdAt: '2026-03-05T10:00:00Z',
    updatedAt: '2026-03-05T10:00:00Z',
    ...over,
  };
}

describe('filterNotes', () => {
  const notes = [
    note('old', { title: 'Shopping', body: 'milk, bread', createdAt: '2026-03-01T10:00:00Z' }),
    note('new', { title: null, body: 'Call the BANK about the card', createdAt: '2026-03-05T10:00:00+02:00' }),
    note('archived', { title: 'Bank', body: 'old', archived: true }),
    note('hebrew', { title: 'רשימת קניות', body: 'חלב', createdAt: '2026-03-03T10:00:00Z' }),
  ];

  it.each([
    ['spaces only: every unarchived note, newest first', '   ', ['new', 'hebrew', 'old']],
    ['a match in the body, any case', ' bank ', ['new']],
    ['a match in the title', 'SHOP', ['old']],
    ['Hebrew text', 'קניות', ['hebrew']],
    ['nothing matching', 'zebra', []],
    ['not across the line between title and body', 'shoppingmilk', []],
  ])('%s', (_case, query, ids) => {
    expect(filterNotes(notes, query, 'en').map((n) => n.id)).toEqual(ids);
  });

  it('lower-cases by the given language', () => {
    expect(filterNotes([note('i', { title: 'İstanbul' })], 'i̇stanbul', 'en').map((n) => n.id)).toEqual(['i']);
  });
});

describe('noteTitle', () => {
  const long = 'x'.repeat(100);
  const emoji = '😀'; // two UTF-16 code units

  it.each([
    ['the title when there is one', { title: 'Title', body: 'Body' }, 'Title'],
    ['an empty title stays empty', { title: '', body: 'Body' }, ''],
    ['the first line of the body', { title: null, body: 'First\nSecond' }, 'First'],
    ['the first line across a CRLF', { title: null, body: 'First\r\nSecond' }, 'First'],
    ['a 100-character line cut to 80', { title: null, body: long }, long.slice(0, 80)],
    ['an empty body', { title: null, body: '' }, ''],
    ['80 units exactly stay whole', { title: null, body: 'a'.repeat(78) + emoji }, 'a'.repeat(78) + emoji],
  ])('%s', (_case, fields, title) => {
    expect(noteTitle(fields)).toBe(title);
  });

  it('never cuts a character made of two code units in half', () => {
    const body = 'a'.repeat(79) + emoji + 'tail';
    const title = noteTitle({ title: null, body });
    expect(title).toBe('a'.repeat(79));
    expect(title.charCodeAt(title.length - 1)).toBeLessThan(0xd800);
  });

  it('keeps a pair that ends exactly at the cut', () => {
    expect(noteTitle({ title: null, body: emoji.repeat(45) })).toBe(emoji.repeat(40));
  });
});
