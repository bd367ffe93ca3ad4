import { describe, expect, it } from 'vitest';
import { sampleReminder } from '../../shared/contract/testRecords';
import { minutesUntil, sortFiredReminders } from './notifications';

describe('sortFiredReminders', () => {
  const reminders = [
    sampleReminder({ id: 'pending', state: 'pending', level: 'critical', fireAt: '2026-03-05T12:00:00Z' }),
    sampleReminder({ id: 'important-new', state: 'sent', level: 'important', fireAt: '2026-03-05T11:00:00Z' }),
    sampleReminder({ id: 'critical-old', state: 'escalating', level: 'critical', fireAt: '2026-03-05T08:00:00Z' }),
    sampleReminder({ id: 'normal-newest', state: 'sent', level: 'normal', fireAt: '2026-03-05T13:30:00+02:00' }),
    sampleReminder({ id: 'acked', state: 'acked', level: 'critical', fireAt: '2026-03-05T12:00:00Z' }),
    sampleReminder({ id: 'critical-new', state: 'sent', level: 'critical', fireAt: '2026-03-05T09:00:00Z' }),
  ];

  it('keeps the fired ones: critical first, then the latest fire time, important and normal alike', () => {
    expect(sortFiredReminders(reminders).map((r) => r.id)).toEqual(['critical-new', 'critical-old', 'normal-newest', 'important-new']);
  });

  it('gives a new list and leaves its input alone', () => {
    const before = reminders.map((r) => r.id);
    sortFiredReminders(reminders);
    expect(reminders.map((r) => r.id)).toEqual(before);
  });
});

describe('minutesUntil', () => {
  const now = new Date('2026-03-05T10:00:00Z');
  const ahead = (ms: number) => new Date(now.getTime() + ms).toISOString();

  it.each([
    ['30 seconds ahead', ahead(30000), 1],
    ['one minute ahead', ahead(60000), 1],
    ['61 seconds ahead', ahead(61000), 2],
    ['exactly one week ahead', ahead(10080 * 60000), 10080],
    ['one week and a minute ahead', ahead(10081 * 60000), null],
    ['now', ahead(0), null],
    ['in the past', ahead(-1000), null],
    ['not a time', 'soon', null],
  ])('%s → %s', (_case, target, minutes) => {
    expect(minutesUntil(target, now)).toBe(minutes);
  });
});
