import { afterEach, describe, expect, it } from 'vitest';
import { selectLocale } from '../i18n/locale';
import { focusLengthOptions, formatDuration, formatTime, nextLineParts, nowCounter, type CounterSnapshot, type TimedItem } from './format';

afterEach(() => selectLocale('he'));

describe('formatTime', () => {
  it.each([
    ['a morning time with offset', '2026-03-05T09:05:00+02:00', 'Asia/Jerusalem', '09:05'],
    ['midnight', '2026-03-05T00:00:00Z', 'UTC', '00:00'],
    ['midnight reached through the zone', '2026-03-04T22:00:00Z', 'Asia/Jerusalem', '00:00'],
    ['an afternoon time', '2026-03-05T13:07:59Z', 'UTC', '13:07'],
    ['fractional seconds', '2026-07-01T23:59:59.999+00:00', 'Europe/London', '00:59'],
  ])('%s', (_case, time, zone, expected) => {
    expect(formatTime(time, zone)).toBe(expected);
  });

  it('reads a time without offset as local time', () => {
    expect(formatTime('2026-03-05T09:05:00')).toBe('09:05');
    expect(formatTime('2026-03-05T00:00')).toBe('00:00');
  });

  it('writes system-zone times as the zone’s own formatter does, across a change of clocks', () => {
    const saved = process.env.TZ;
    process.env.TZ = 'America/New_York';
    try {
      const intl = new Intl.DateTimeFormat('en-GB', { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });
      for (const time of ['2026-03-08T06:59:00Z', '2026-03-08T07:00:00Z', '2026-11-01T05:30:00Z', '2026-11-01T06:30:00Z', '2026-03-05T04:00:00Z']) {
        expect(formatTime(time)).toBe(intl.format(new Date(time)));
      }
    } finally {
      if (saved === undefined) delete process.env.TZ;
      else process.env.TZ = saved;
    }
  });

  it('refuses a text that is no time', () => {
    expect(() => formatTime('soon')).toThrow(RangeError);
    expect(() => formatTime('soon', 'UTC')).toThrow(RangeError);
  });
});

describe('formatDuration', () => {
  it.each([
    [59.9, '0:59'],
    [61, '1:01'],
    [720, '12:00'],
    [3600, '1:00:00'],
    [3909, '1:05:09'],
    [36000, '10:00:00'],
    [-5, '0:00'],
    [0, '0:00'],
  ])('%s s → %s', (seconds, text) => {
    expect(formatDuration(seconds)).toBe(text);
  });
});

const now = new Date('2026-03-05T10:00:00Z');
const at = (offsetMs: number) => new Date(now.getTime() + offsetMs).toISOString();
const item = (fields: Partial<TimedItem> = {}): TimedItem => ({ title: 'Dentist', startsAt: null, leaveAt: null, ...fields });
const snapshot = (fields: Partial<CounterSnapshot>): CounterSnapshot => ({ now: null, next: null, focus: null, ...fields });
const minute = 60000;

describe('nowCounter', () => {
  it('counts a running focus down and ignores leave times', () => {
    const s = snapshot({ focus: { plannedEndAt: at(25 * minute) }, now: item({ leaveAt: at(minute) }) });
    expect(nowCounter(s, now)).toEqual({ kind: 'focus', text: '25:00' });
  });

  it('shows 0:00 for a focus past its planned end', () => {
    expect(nowCounter(snapshot({ focus: { plannedEndAt: at(-90000) } }), now)).toEqual({ kind: 'focus', text: '0:00' });
  });

  it.each([
    ['1 ms ahead', 1, 1],
    ['exactly 30 minutes ahead', 30 * minute, 30],
    ['90 s ahead, rounded up', 90000, 2],
  ])('counts down to a leave time %s', (_case, ahead, minutes) => {
    selectLocale('en');
    expect(nowCounter(snapshot({ now: item({ leaveAt: at(ahead) }) }), now)).toEqual({ kind: 'leave', text: `Leave in ${minutes} min` });
  });

  it.each([
    ['30 minutes and 1 ms ahead', 30 * minute + 1],
    ['equal to now', 0],
    ['already past', -minute],
  ])('gives no leave counter for a leave time %s', (_case, ahead) => {
    expect(nowCounter(snapshot({ now: item({ leaveAt: at(ahead) }) }), now)).toBeNull();
  });

  it('takes the now item’s leave time before the next item’s, and the next item’s when it alone qualifies', () => {
    selectLocale('en');
    const both = snapshot({ now: item({ leaveAt: at(10 * minute) }), next: item({ leaveAt: at(5 * minute) }) });
    expect(nowCounter(both, now)?.text).toBe('Leave in 10 min');
    const nextOnly = snapshot({ now: item({ leaveAt: at(40 * minute) }), next: item({ leaveAt: at(5 * minute) }) });
    expect(nowCounter(nextOnly, now)?.text).toBe('Leave in 5 min');
  });

  it('prefers a near leave time to the elapsed time of a started item', () => {
    const s = snapshot({ now: item({ startsAt: at(-minute) }), next: item({ leaveAt: at(minute) }) });
    expect(nowCounter(s, now)?.kind).toBe('leave');
  });

  it('shows the elapsed time of an item that has started', () => {
    expect(nowCounter(snapshot({ now: item({ startsAt: at(-90000) }) }), now)).toEqual({ kind: 'elapsed', text: '1:30' });
    expect(nowCounter(snapshot({ now: item({ startsAt: at(0) }) }), now)).toEqual({ kind: 'elapsed', text: '0:00' });
  });

  it('answers nothing for an item that starts later and has no leave time', () => {
    expect(nowCounter(snapshot({ now: item({ startsAt: at(minute) }) }), now)).toBeNull();
    expect(nowCounter(snapshot({}), now)).toBeNull();
  });
});

describe('focusLengthOptions', () => {
  const marked = (estimate?: number | null) => focusLengthOptions(estimate).map((o) => (o.estimate ? `${o.minutes}*` : `${o.minutes}`));

  it.each([
    [25, ['15', '25*', '45']],
    [30, ['30*', '15', '25', '45']],
    [240, ['240*', '15', '25', '45']],
    [241, ['15', '25', '45']],
    [0, ['15', '25', '45']],
    [null, ['15', '25', '45']],
    [undefined, ['15', '25', '45']],
  ])('estimate %j', (estimate, expected) => {
    expect(marked(estimate)).toEqual(expected);
  });
});

describe('nextLineParts', () => {
  it('gives nothing without an item', () => {
    expect(nextLineParts(null)).toBeNull();
  });

  it.each([
    ['title only', item(), '', ''],
    ['start time', item({ startsAt: '2026-03-05T09:00:00Z' }), '09:00', '09:00'],
    ['equal start and leave times', item({ startsAt: '2026-03-05T09:00:00Z', leaveAt: '2026-03-05T09:00:00Z' }), '09:00', '09:00'],
    ['start and leave', item({ startsAt: '2026-03-05T09:00:00Z', leaveAt: '2026-03-05T08:40:00Z' }), '09:00 · Leave at 08:40', '09:00 · צא ב-08:40'],
    ['leave only', item({ leaveAt: '2026-03-05T08:40:00Z' }), '· Leave at 08:40', '· צא ב-08:40'],
  ])('%s', (_case, it_, english, hebrew) => {
    expect(nextLineParts(it_, 'UTC')).toEqual({ label: 'הבא:', title: 'Dentist', when: hebrew });
    selectLocale('en');
    expect(nextLineParts(it_, 'UTC')).toEqual({ label: 'Next:', title: 'Dentist', when: english });
  });
});
