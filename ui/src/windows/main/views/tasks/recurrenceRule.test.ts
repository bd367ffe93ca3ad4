import { afterEach, describe, expect, it } from 'vitest';
import { recordOf, selectLocale } from '../../../../shared/i18n';
import { recurrenceRule } from './recurrenceRule';

const start = 'DTSTART;TZID=Europe/London:20250106T093000';
const rule = (rrule: string, first = start) => `${first}\n${rrule}`;

afterEach(() => selectLocale('he'));

describe('recurrenceRule', () => {
  it('reads a weekly rule into its parts', () => {
    expect(recurrenceRule(rule('RRULE:FREQ=WEEKLY;BYDAY=MO,WE'))).toEqual({
      freq: 'WEEKLY',
      interval: 1,
      byDay: [
        { day: 1, nth: null },
        { day: 3, nth: null },
      ],
      byMonthDay: [],
      until: null,
      count: null,
      start: { date: '2025-01-06', time: '09:30', timeZone: 'Europe/London' },
    });
  });

  it.each([
    ['blank lines around and between', `\n\n${start}\n  \r\nRRULE:FREQ=DAILY\n\n`, 'DAILY'],
    ['carriage returns', `${start}\r\nRRULE:FREQ=DAILY\r\n`, 'DAILY'],
    ['parts in any order', rule('RRULE:BYMONTHDAY=31;FREQ=MONTHLY'), 'MONTHLY'],
    ['a zone with offset characters', rule('RRULE:FREQ=DAILY', 'DTSTART;TZID=Etc/GMT+2:20250106T093000'), 'DAILY'],
    ['29 February of a leap year', rule('RRULE:FREQ=DAILY', 'DTSTART;TZID=UTC:20240229T080000'), 'DAILY'],
    ['the last minute of the day, seconds dropped', rule('RRULE:FREQ=DAILY', 'DTSTART;TZID=UTC:20250106T235999'), 'DAILY'],
  ])('accepts %s', (_case, text, freq) => {
    expect(recurrenceRule(text)?.freq).toBe(freq);
  });

  it.each([
    ['nothing', null],
    ['a rule alone', 'FREQ=DAILY'],
    ['one line', start],
    ['a third line', `${rule('RRULE:FREQ=DAILY')}\nEXDATE:20250107T093000`],
    ['an ordinal outside MONTHLY', rule('RRULE:FREQ=WEEKLY;BYDAY=1MO')],
    ['+1MO', rule('RRULE:FREQ=MONTHLY;BYDAY=+1MO')],
    ['0MO', rule('RRULE:FREQ=MONTHLY;BYDAY=0MO')],
    ['-2MO', rule('RRULE:FREQ=MONTHLY;BYDAY=-2MO')],
    ['a lower-case day', rule('RRULE:FREQ=WEEKLY;BYDAY=mo')],
    ['a trailing ";"', rule('RRULE:FREQ=DAILY;')],
    ['FREQ=YEARLY', rule('RRULE:FREQ=YEARLY')],
    ['no FREQ', rule('RRULE:INTERVAL=2')],
    ['an extra part WKST', rule('RRULE:FREQ=WEEKLY;WKST=MO')],
    ['a part named twice', rule('RRULE:FREQ=DAILY;FREQ=DAILY')],
    ['a part with two "="', rule('RRULE:FREQ=DAILY;INTERVAL=2=3')],
    ['a part without "="', rule('RRULE:FREQ=DAILY;INTERVAL')],
    ['a lower-case rrule:', rule('rrule:FREQ=DAILY')],
    ['INTERVAL=100', rule('RRULE:FREQ=DAILY;INTERVAL=100')],
    ['INTERVAL=0', rule('RRULE:FREQ=DAILY;INTERVAL=0')],
    ['INTERVAL in hexadecimal', rule('RRULE:FREQ=DAILY;INTERVAL=0x10')],
    ['an empty INTERVAL', rule('RRULE:FREQ=DAILY;INTERVAL=')],
    ['COUNT=1001', rule('RRULE:FREQ=DAILY;COUNT=1001')],
    ['COUNT=2.5', rule('RRULE:FREQ=DAILY;COUNT=2.5')],
    ['BYMONTHDAY outside MONTHLY', rule('RRULE:FREQ=WEEKLY;BYMONTHDAY=31')],
    ['BYMONTHDAY=32', rule('RRULE:FREQ=MONTHLY;BYMONTHDAY=32')],
    ['an UNTIL date alone', rule('RRULE:FREQ=DAILY;UNTIL=20250301')],
    ['a start hour of 24', rule('RRULE:FREQ=DAILY', 'DTSTART;TZID=UTC:20250106T240000')],
    ['a start minute of 60', rule('RRULE:FREQ=DAILY', 'DTSTART;TZID=UTC:20250106T236000')],
    ['a start without zone', rule('RRULE:FREQ=DAILY', 'DTSTART:20250106T093000')],
    ['a zone with a blank', rule('RRULE:FREQ=DAILY', 'DTSTART;TZID=New York:20250106T093000')],
    // Impossible dates: month 13, day 32, 31 April, 29 February of a common year.
    ['start month 13', rule('RRULE:FREQ=WEEKLY', 'DTSTART;TZID=UTC:20251301T093000')],
    ['start day 32', rule('RRULE:FREQ=MONTHLY', 'DTSTART;TZID=UTC:20250132T093000')],
    ['start 31 April', rule('RRULE:FREQ=MONTHLY', 'DTSTART;TZID=UTC:20250431T093000')],
    ['start 29 February 2025', rule('RRULE:FREQ=MONTHLY', 'DTSTART;TZID=UTC:20250229T093000')],
    ['start month 00', rule('RRULE:FREQ=DAILY', 'DTSTART;TZID=UTC:20250006T093000')],
    ['UNTIL month 13', rule('RRULE:FREQ=DAILY;UNTIL=20251301T000000Z')],
    ['UNTIL day 32', rule('RRULE:FREQ=DAILY;UNTIL=20250132T000000Z')],
    ['UNTIL hour 25', rule('RRULE:FREQ=DAILY;UNTIL=20250301T250000Z')],
  ])('reads %s as no rule', (_case, text) => {
    expect(recurrenceRule(text)).toBeNull();
  });

  it.each([
    ['INTERVAL=99', 'RRULE:FREQ=DAILY;INTERVAL=99', { interval: 99 }],
    ['COUNT=1000', 'RRULE:FREQ=DAILY;COUNT=1000', { count: 1000 }],
    ['the last Friday', 'RRULE:FREQ=MONTHLY;BYDAY=-1FR', { byDay: [{ day: 5, nth: -1 }] }],
    ['month days', 'RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15', { byMonthDay: [1, 15] }],
    ['UNTIL as an ISO instant', 'RRULE:FREQ=DAILY;UNTIL=20250301T235959Z', { until: '2025-03-01T23:59:59.000Z' }],
  ])('reads %s', (_case, rrule, expected) => {
    expect(recurrenceRule(rule(rrule))).toMatchObject(expected);
  });

  // The tag of a row comes from reading and wording together; a bad rule must never throw there.
  it.each(['he', 'en'] as const)('words every readable rule and refuses the rest without throwing (%s)', (locale) => {
    selectLocale(locale);
    const texts = [
      rule('RRULE:FREQ=WEEKLY'),
      rule('RRULE:FREQ=MONTHLY', 'DTSTART;TZID=UTC:20251332T093000'),
      rule('RRULE:FREQ=MONTHLY;BYDAY=5SA;INTERVAL=12'),
      '\u0000',
      'DTSTART;TZID=:\nRRULE:',
    ];
    const worded = texts.map((text) => {
      const spec = recurrenceRule(text);
      return spec && recordOf(locale).repeatText(spec);
    });
    expect(worded).toEqual(
      locale === 'en'
        ? ['every Mon 09:30', null, 'every 12 months on the 5th Sat 09:30', null, null]
        : ['כל שני 09:30', null, 'כל 12 חודשים ביום שבת ה-5 09:30', null, null],
    );
  });
});
