import { afterEach, describe, expect, it } from 'vitest';
import { selectLocale } from '../../../shared/i18n';
import { pinTimeZone } from '../../testing/zone';
import { datetimeLocalValue, dayDifference, localDayRange, relativeDayLabel } from './days';

afterEach(() => selectLocale('he'));

describe('in New York (DST from 8 March, back on 1 November 2026)', () => {
  pinTimeZone('America/New_York');

  it.each([
    ['an ordinary day', '2026-03-05T15:00:00Z', '2026-03-05T05:00:00.000Z', '2026-03-06T05:00:00.000Z'],
    ['the 23-hour day', '2026-03-08T12:00:00Z', '2026-03-08T05:00:00.000Z', '2026-03-09T04:00:00.000Z'],
    ['the 25-hour day', '2026-11-01T12:00:00Z', '2026-11-01T04:00:00.000Z', '2026-11-02T05:00:00.000Z'],
    ['just before local midnight', '2026-03-06T04:59:59Z', '2026-03-05T05:00:00.000Z', '2026-03-06T05:00:00.000Z'],
  ])('localDayRange of %s runs from local midnight to the next', (_case, time, from, to) => {
    expect(localDayRange(new Date(time))).toEqual({ from, to });
  });

  it.each([
    ['across the short day', '2026-03-09T00:30:00-04:00', '2026-03-08T00:30:00-05:00', 1],
    ['across the long day', '2026-11-02T23:30:00-05:00', '2026-11-01T00:10:00-04:00', 1],
    ['a week across the change', '2026-03-12T08:00:00-04:00', '2026-03-05T08:00:00-05:00', 7],
    ['backwards', '2026-03-04T23:59:00-05:00', '2026-03-05T00:01:00-05:00', -1],
    ['the same day', '2026-03-05T23:59:00-05:00', '2026-03-05T00:00:00-05:00', 0],
  ])('dayDifference %s', (_case, a, b, days) => {
    expect(dayDifference(new Date(a), new Date(b))).toBe(days);
  });

  it.each([
    ['', ''],
    [null, ''],
    ['not a time', ''],
    ['2026-03-05T05:00:00Z', '2026-03-05T00:00'],
    ['2026-03-08T07:30:00Z', '2026-03-08T03:30'],
    ['2026-12-31T23:59:00-05:00', '2026-12-31T23:59'],
  ])('datetimeLocalValue(%s) = "%s"', (time, value) => {
    expect(datetimeLocalValue(time)).toBe(value);
  });
});

describe('in Havana, where the clocks skip midnight on 8 March 2026', () => {
  pinTimeZone('America/Havana');

  it('starts that day at the first local time it has', () => {
    expect(localDayRange(new Date('2026-03-08T12:00:00-04:00'))).toEqual({
      from: '2026-03-08T05:00:00.000Z',
      to: '2026-03-09T04:00:00.000Z',
    });
    expect(dayDifference(new Date('2026-03-08T12:00:00-04:00'), new Date('2026-03-07T12:00:00-05:00'))).toBe(1);
  });
});

describe('relativeDayLabel in Jerusalem (DST from 27 March 2026)', () => {
  pinTimeZone('Asia/Jerusalem');
  const now = new Date('2026-03-26T10:00:00+02:00'); // a Thursday, the day before the change

  it.each([
    ['en', '2026-03-26T18:30:00+02:00', 'Today 18:30'],
    ['en', '2026-03-27T09:00:00+03:00', 'Tomorrow 09:00'],
    ['en', '2026-03-25T23:59:00+02:00', 'Yesterday 23:59'],
    ['en', '2026-03-28T08:00:00+03:00', 'on Saturday 08:00'],
    ['en', '2026-04-01T08:00:00+03:00', 'on Wednesday 08:00'],
    ['en', '2026-04-02T08:00:00+03:00', 'on 2 Apr 08:00'],
    ['en', '2026-03-24T08:00:00+02:00', 'on 24 Mar 08:00'],
    ['he', '2026-03-26T18:30:00+02:00', 'היום 18:30'],
    ['he', '2026-03-27T09:00:00+03:00', 'מחר 09:00'],
  ] as const)('%s: %s', (locale, time, label) => {
    selectLocale(locale);
    expect(relativeDayLabel(time, now)).toBe(label);
  });
});
