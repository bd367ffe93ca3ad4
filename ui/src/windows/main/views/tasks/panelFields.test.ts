import { describe, expect, it } from 'vitest';
import { pinTimeZone } from '../testing/timeZone';
import { localInputInstant } from '../../../../surfaces/kit';
import { estimateChange, notesChange, timeChange, titleChange } from './panelFields';

pinTimeZone('Asia/Jerusalem');

const sends = (request: object | null) => ({ request, revert: false });
const nothing = sends(null);
const reverts = { request: null, revert: true };

describe('task panel fields', () => {
  it.each([
    ['a new title, trimmed', '  Call mum ', sends({ title: 'Call mum' })],
    ['the same title with blanks around it', ' Pay rent  ', nothing],
    ['an emptied title', '   ', reverts],
  ])('title: %s', (_case, text, outcome) => {
    expect(titleChange(text, 'Pay rent')).toEqual(outcome);
  });

  it.each([
    ['0', '12', reverts],
    ['601', '12', reverts],
    ['2.5', '12', reverts],
    ['1e2', '12', reverts],
    ['12', '12', nothing],
    ['600', '12', sends({ estimateMin: 600 })],
    ['1', '', sends({ estimateMin: 1 })],
    ['', '12', sends({ estimateMin: null })],
    ['', '', nothing],
    ['015', '15', nothing],
  ])('estimate %j over %j', (text, shown, outcome) => {
    expect(estimateChange(text, shown)).toEqual(outcome);
  });

  it.each([
    ['new notes, trimmed', ' buy milk ', 'old', sends({ notes: 'buy milk' })],
    ['emptied notes', '  ', 'old', sends({ notes: null })],
    ['the same notes with blanks', 'old \n', 'old', nothing],
    ['nothing typed over no notes', '', '', nothing],
  ])('notes: %s', (_case, text, shown, outcome) => {
    expect(notesChange(text, shown)).toEqual(outcome);
  });

  it.each([
    ['an untouched field', '2026-03-05T09:00', '2026-03-05T09:00', nothing],
    ['an emptied field', '', '2026-03-05T09:00', sends({ dueAt: null })],
    ['a new local time, as an instant', '2026-03-05T10:30', '2026-03-05T09:00', sends({ dueAt: '2026-03-05T08:30:00.000Z' })],
    ['a time on the morning the clocks go forward', '2026-03-27T09:00', '', sends({ dueAt: '2026-03-27T06:00:00.000Z' })],
    ['a text that is no time', 'soon', '', reverts],
  ])('time: %s', (_case, text, shown, outcome) => {
    expect(timeChange('dueAt', text, shown)).toEqual(outcome);
  });

  it('reads the night before the clock change in the winter offset', () => {
    expect(localInputInstant('2026-03-27T01:30')).toBe('2026-03-26T23:30:00.000Z');
  });
});
