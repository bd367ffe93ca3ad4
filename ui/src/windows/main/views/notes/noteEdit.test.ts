import { describe, expect, it } from 'vitest';
import { noteUpdate } from './noteEdit';

describe('saving an edited note', () => {
  it.each([
    ['nothing changed', {}, {}],
    ['the title alone, trimmed', { title: '  Groceries ' }, { title: 'Groceries' }],
    ['the body alone, as typed', { body: ' milk\neggs ' }, { body: ' milk\neggs ' }],
    ['both', { title: 'Groceries', body: 'milk' }, { title: 'Groceries', body: 'milk' }],
    ['an emptied title: none, so the stored one stays', { title: '  ', body: 'milk' }, { body: 'milk' }],
    ['an emptied title alone', { title: '' }, {}],
    ['a body of blanks only: not saved', { title: 'Groceries', body: ' \n ' }, null],
  ])('%s', (_case, changed, request) => {
    expect(noteUpdate(changed)).toEqual(request);
  });
});
