import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { AgendaItem } from '../../../../shared/contract';
import { sampleNowItem } from '../../../../shared/contract/testRecords';
import { dictionary as t, selectLocale } from '../../../../shared/i18n';
import { dayPart, mascotLine } from './homeHead';

beforeEach(() => selectLocale('en'));
afterEach(() => selectLocale('he'));

const at = (hours: number, minutes = 0) => new Date(2026, 2, 2, hours, minutes);

describe('the greeting', () => {
  it.each([
    [4, 59, 'Dana', 'Good night, Dana'],
    [5, 0, 'Dana', 'Good morning, Dana'],
    [11, 59, 'Dana', 'Good morning, Dana'],
    [12, 0, 'Dana', 'Good afternoon, Dana'],
    [16, 59, null, 'Good afternoon'],
    [17, 0, 'Dana', 'Good evening, Dana'],
    [21, 59, 'Dana', 'Good evening, Dana'],
    [22, 0, '', 'Good night'],
    [0, 0, null, 'Good night'],
  ])('at %i:%i for %j reads %j', (hours, minutes, name, line) => {
    expect(t.greeting(dayPart(at(hours, minutes)), name)).toBe(line);
  });
});

describe('the mascot line', () => {
  const now = at(10);
  const event = (minutesAhead: number, title: string, allDay = false): AgendaItem => ({
    kind: 'event',
    id: `01HV${String(minutesAhead).padStart(22, '0')}`,
    title,
    at: new Date(now.getTime() + minutesAhead * 60000).toISOString(),
    timing: 'starts',
    endsAt: null,
    allDay,
    rolledOver: false,
    importance: null,
    reminders: [],
  });
  const current = sampleNowItem({ kind: 'task', title: 'Report' });

  it.each<[string, AgendaItem[], boolean, string]>([
    ['an event 120 minutes ahead', [event(120, 'Dentist')], true, '120 minutes until Dentist.'],
    ['an event 121 minutes ahead, with a current item', [event(121, 'Dentist')], true, 'Now: Report. One small step?'],
    ['an event 121 minutes ahead, nothing current', [event(121, 'Dentist')], false, 'Nothing fixed soon. A good time for a short focus.'],
    ['an event 90.4 minutes ahead rounds to the nearest minute', [event(90.4, 'Call')], false, '90 minutes until Call.'],
    ['an all-day event is never named', [event(30, 'Holiday', true)], false, 'Nothing fixed soon. A good time for a short focus.'],
    ['a past event is skipped', [event(-10, 'Standup'), event(45, 'Lunch')], false, '45 minutes until Lunch.'],
    ['the first future event decides alone', [event(200, 'Late'), event(30, 'Soon')], true, 'Now: Report. One small step?'],
  ])('%s', (_case, items, withCurrent, line) => {
    expect(mascotLine(items, withCurrent ? current : null, now)).toBe(line);
  });
});
