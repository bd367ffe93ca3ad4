import { afterAll, describe, expect, it } from 'vitest';
import { recordOf } from './locale';
import type { RecurrenceDay, RecurrenceSpec } from './repeatText';

const he = recordOf('he');
const en = recordOf('en');

// 2026-03-03 is a Tuesday; 2026-01-31 is a 31st.
const spec = (freq: RecurrenceSpec['freq'], interval: number, time: string, more: Partial<RecurrenceSpec> = {}): RecurrenceSpec => ({
  freq,
  interval,
  byDay: [],
  byMonthDay: [],
  until: null,
  count: null,
  start: { date: '2026-03-03', time, timeZone: 'Asia/Jerusalem' },
  ...more,
});
const days = (...list: number[]): RecurrenceDay[] => list.map((day) => ({ day }));

describe('repeatText', () => {
  it.each([
    ['daily', spec('DAILY', 1, '09:00'), 'every day 09:00', 'כל יום 09:00'],
    ['every 3 days', spec('DAILY', 3, '09:00'), 'every 3 days 09:00', 'כל 3 ימים 09:00'],
    ['weekly on the start weekday', spec('WEEKLY', 1, '09:00'), 'every Tue 09:00', 'כל שלישי 09:00'],
    ['weekly Mon and Wed', spec('WEEKLY', 1, '09:00', { byDay: days(1, 3) }), 'every Mon and Wed 09:00', 'כל שני ורביעי 09:00'],
    ['two-weekly', spec('WEEKLY', 2, '09:00', { byDay: days(1, 3) }), 'every 2 weeks on Mon and Wed 09:00', 'כל שבועיים בשני ורביעי 09:00'],
    ['three-weekly', spec('WEEKLY', 3, '09:00', { byDay: days(0, 2, 4) }), 'every 3 weeks on Sun, Tue and Thu 09:00', 'כל 3 שבועות בראשון, שלישי וחמישי 09:00'],
    ['month days', spec('MONTHLY', 1, '08:00', { byMonthDay: [1, 15] }), 'every month on the 1st and 15th 08:00', 'כל חודש ב-1, 15 08:00'],
    ['teen ordinals', spec('MONTHLY', 1, '08:00', { byMonthDay: [11, 12, 13, 22] }), 'every month on the 11th, 12th, 13th and 22nd 08:00', 'כל חודש ב-11, 12, 13, 22 08:00'],
    ['last Friday', spec('MONTHLY', 2, '18:30', { byDay: [{ day: 5, nth: -1 }] }), 'every 2 months on the last Fri 18:30', 'כל 2 חודשים ביום שישי האחרון 18:30'],
    ['second Monday', spec('MONTHLY', 1, '10:00', { byDay: [{ day: 1, nth: 2 }] }), 'every month on the 2nd Mon 10:00', 'כל חודש ביום שני ה-2 10:00'],
    ['Monday without position', spec('MONTHLY', 1, '10:00', { byDay: [{ day: 1, nth: null }] }), 'every month on the Mon 10:00', 'כל חודש ביום שני 10:00'],
    ['the start day', spec('MONTHLY', 1, '07:15', { start: { date: '2026-01-31', time: '07:15', timeZone: 'UTC' } }), 'every month on the 31st 07:15', 'כל חודש ב-31 07:15'],
    ['only the first weekday counts', spec('MONTHLY', 1, '10:00', { byDay: [{ day: 3, nth: 1 }, { day: 4, nth: 3 }] }), 'every month on the 1st Wed 10:00', 'כל חודש ביום רביעי ה-1 10:00'],
    ['21st, 23rd and 31st', spec('MONTHLY', 1, '08:00', { byMonthDay: [21, 23, 31] }), 'every month on the 21st, 23rd and 31st 08:00', 'כל חודש ב-21, 23, 31 08:00'],
  ])('%s', (_case, rule, english, hebrew) => {
    expect(en.repeatText(rule)).toBe(english);
    expect(he.repeatText(rule)).toBe(hebrew);
  });
});

describe('repeatText under a pinned time zone', () => {
  const zone = process.env['TZ'];
  afterAll(() => {
    if (zone === undefined) delete process.env['TZ'];
    else process.env['TZ'] = zone;
  });

  // 8 March 2026, a Sunday, is the day Los Angeles moves from 02:00 to 03:00: 02:30 never
  // happens there, yet the rule still reads as written, on its own calendar day.
  it.each(['America/Los_Angeles', 'Pacific/Kiritimati', 'Asia/Jerusalem'])('names the start date’s own weekday and day in %s', (tz) => {
    process.env['TZ'] = tz;
    const start = { date: '2026-03-08', time: '02:30', timeZone: 'America/Los_Angeles' };
    expect(en.repeatText(spec('WEEKLY', 1, '02:30', { start }))).toBe('every Sun 02:30');
    expect(he.repeatText(spec('WEEKLY', 1, '02:30', { start }))).toBe('כל ראשון 02:30');
    expect(en.repeatText(spec('MONTHLY', 1, '02:30', { start }))).toBe('every month on the 8th 02:30');
    expect(he.repeatText(spec('MONTHLY', 1, '02:30', { start }))).toBe('כל חודש ב-8 02:30');
  });
});

describe('repeatText with values no reader produces', () => {
  it.each([
    ['a start date that is no date', spec('WEEKLY', 1, '09:00', { start: { date: 'soon', time: '09:00', timeZone: 'UTC' } })],
    ['a weekday out of range', spec('WEEKLY', 1, '09:00', { byDay: [{ day: 9 }] })],
    ['a position out of range', spec('MONTHLY', 1, '09:00', { byDay: [{ day: 1, nth: 9 }] })],
    ['month 13', spec('MONTHLY', 1, '09:00', { start: { date: '2026-13-32', time: '09:00', timeZone: 'UTC' } })],
  ])('never throws for %s', (_case, rule) => {
    expect(typeof en.repeatText(rule)).toBe('string');
    expect(typeof he.repeatText(rule)).toBe('string');
  });
});
