import { describe, expect, it } from 'vitest';
import { changedTexts, shownTexts, typedInto, type FieldEdits } from './fieldEdits';

type Field = 'title' | 'body';

describe('an editor’s changes', () => {
  it.each<[string, FieldEdits<Field>, string, FieldEdits<Field>]>([
    ['a first change remembers what the field showed', {}, 'Pay the rent', { title: { from: 'Pay rent', text: 'Pay the rent' } }],
    ['a later one keeps where it began', { title: { from: 'Pay rent', text: 'Pay' } }, 'Pay it', { title: { from: 'Pay rent', text: 'Pay it' } }],
    ['typed back to where it began, the field is unchanged', { title: { from: 'Pay rent', text: 'Pay' } }, 'Pay rent', {}],
    ['typing what the field shows changes nothing', {}, 'Pay rent', {}],
    ['another field’s change stays', { body: { from: 'a', text: 'b' } }, 'Pay rent', { body: { from: 'a', text: 'b' } }],
  ])('%s', (_case, before, text, after) => {
    expect(typedInto(before, 'title', text, 'Pay rent')).toEqual(after);
  });

  // The record as another device has left it since the user began.
  const now = { title: 'Groceries', body: 'milk and eggs' };

  it.each<[string, FieldEdits<Field>, Record<Field, string>, Partial<Record<Field, string>>]>([
    ['nothing changed: the record as it is now, nothing sent', {}, now, {}],
    ['the title changed: it and the record’s new body', { title: { from: 'Shop', text: 'Shopping' } }, { ...now, title: 'Shopping' }, { title: 'Shopping' }],
    ['a field changed here and elsewhere: the user’s text wins', { body: { from: 'milk', text: 'bread' } }, { ...now, body: 'bread' }, { body: 'bread' }],
    ['changed to what the record now holds: shown, not sent', { body: { from: 'milk', text: 'milk and eggs' } }, now, {}],
  ])('%s', (_case, edits, shown, changed) => {
    expect(shownTexts(edits, now)).toEqual(shown);
    expect(changedTexts(edits, now)).toEqual(changed);
  });
});
