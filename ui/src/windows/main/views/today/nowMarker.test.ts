import { describe, expect, it } from 'vitest';
import { pinTimeZone } from '../testing/timeZone';
import { nowMarkerIndex } from './nowMarker';

pinTimeZone('Asia/Jerusalem');

const item = (at: string, allDay = false) => ({ at, allDay });
// An all-day event, a 09:00 event and a 14:00 task on an ordinary day.
const day = [item('2026-03-05T00:00:00+02:00', true), item('2026-03-05T09:00:00+02:00'), item('2026-03-05T14:00:00+02:00')];
// 27 March 2026: the clocks go from 02:00 to 03:00; the server writes each time with its own offset.
const dstDay = [item('2026-03-27T01:30:00+02:00'), item('2026-03-27T03:30:00+03:00'), item('2026-03-27T09:00:00+03:00')];

describe('nowMarkerIndex', () => {
  it.each([
    ['at 10:00 it stands between the 09:00 event and the 14:00 task', day, '2026-03-05T10:00:00+02:00', 2],
    ['before the day begins it stands after the all-day item, before 09:00', day, '2026-03-05T07:00:00+02:00', 1],
    ['at 15:00 it stands after the last item', day, '2026-03-05T15:00:00+02:00', 3],
    ['an item at exactly now is past', day, '2026-03-05T09:00:00+02:00', 2],
    ['a day of all-day items only has it at the end', [item('2026-03-05T00:00:00+02:00', true)], '2026-03-05T10:00:00+02:00', 1],
    ['an empty day has none', [], '2026-03-05T10:00:00+02:00', -1],
    ['across the clock change, 03:15 comes after 01:30', dstDay, '2026-03-27T03:15:00+03:00', 1],
    ['an earlier UTC date in the text does not make an item later', dstDay, '2026-03-26T23:45:00Z', 1],
  ])('%s', (_case, items, now, index) => {
    expect(nowMarkerIndex(items, new Date(now))).toBe(index);
  });
});
