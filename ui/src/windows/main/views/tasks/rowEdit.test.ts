import { describe, expect, it } from 'vitest';
import { pinTimeZone } from '../testing/timeZone';
import { rowUpdate } from './rowEdit';

pinTimeZone('Asia/Jerusalem');

describe('saving a task row’s editor', () => {
  it.each([
    ['nothing changed', {}, {}],
    ['the title alone, trimmed', { title: ' Pay the rent ' }, { title: 'Pay the rent' }],
    ['the time alone, as an instant', { time: '2026-03-05T10:30' }, { scheduledAt: '2026-03-05T08:30:00.000Z' }],
    ['an emptied time: cleared', { time: '' }, { scheduledAt: null }],
    ['both', { title: 'Pay the rent', time: '' }, { title: 'Pay the rent', scheduledAt: null }],
    ['an emptied title: not saved', { title: '  ', time: '2026-03-05T10:30' }, null],
  ])('%s', (_case, changed, request) => {
    expect(rowUpdate(changed)).toEqual(request);
  });
});
