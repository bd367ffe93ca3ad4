import { describe, expect, it } from 'vitest';
import { changedTexts, shownTexts, typedInto, type FieldEdits } from './fieldEdits';

type Field = 'title' | 'body';

describe('an editor’s changes', () => {
  it.each<[string, FieldEdits<Field>, string, FieldEdits<Field>]>([
    ['a first change remembers what the field showed', {}, 'Pay the rent', { title: { from: 'Pay rent', text: 'Pay the rent' } }],
    ['a later one keeps where it began', { title: { from: 'Pay rent', text: 'Pay' } }, 'Pay it', { title: { from: 'Pay rent', text: 'Pay it' } }],
    // The field stays the user's: the record must not take it over under the caret.
    ['typed back to where it began, the field keeps the typed text', { title: { from: 'Pay rent', text: 'Pay' } }, 'Pay rent', { title: { from: 'Pay rent', text: 'Pay rent' } }],
    ['another field’s change stays', { body: { from: 'a', text: 'b' } }, 'Pay rent', { body: { from: 'a', text: 'b' }, title: { from: 'Pay rent', text: 'Pay rent' } }],
  ])('%s', (_case, before, text, after) => {
    expect(typedInto(before, 'title', text, 'Pay rent')).toEqual(after);
  });

  // The record as another device has left it since the user began.
  const now = { title: 'Groceries', body: 'milk and eggs' };

  it.each<[string, FieldEdits<Field>, Record<Field, string>, Partial<Record<Field, string>>]>([
    ['nothing typed: the record as it is now, nothing sent', {}, now, {}],
    ['the title changed: it and the record’s new body', { title: { from: 'Shop', text: 'Shopping' } }, { ...now, title: 'Shopping' }, { title: 'Shopping' }],
    ['a field changed here and elsewhere: the user’s text wins', { body: { from: 'milk', text: 'bread' } }, { ...now, body: 'bread' }, { body: 'bread' }],
    ['typed back to where it began: the typed text shown, not sent', { title: { from: 'Shop', text: 'Shop' } }, { ...now, title: 'Shop' }, {}],
    ['changed to what the record now holds: sent all the same', { body: { from: 'milk', text: 'milk and eggs' } }, now, { body: 'milk and eggs' }],
  ])('%s', (_case, edits, shown, changed) => {
    expect(shownTexts(edits, now)).toEqual(shown);
    expect(changedTexts(edits)).toEqual(changed);
  });

  it('keeps the user’s words through a stray letter erased after the record changed', () => {
    // "Pay the rent" open; a stray "t"; another device renames the task; the "t" erased; more words.
    let edits = typedInto<Field>({}, 'title', 'Pay the rentt', 'Pay the rent');
    const renamed = { title: 'Call the bank about the card', body: '' };
    edits = typedInto(edits, 'title', 'Pay the rent', renamed.title);
    expect(shownTexts(edits, renamed).title).toBe('Pay the rent');
    edits = typedInto(edits, 'title', 'Pay the rent today', renamed.title);
    expect(changedTexts(edits)).toEqual({ title: 'Pay the rent today' });
  });
});
