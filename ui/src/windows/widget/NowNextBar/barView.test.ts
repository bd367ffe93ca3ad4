import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Mode } from '../../../shared/contract';
import { sampleNowItem } from '../../../shared/contract/testRecords';
import { selectLocale } from '../../../shared/i18n';
import type { LiveState } from '../../../shared/live/liveState';
import { pinTimeZone } from '../../../surfaces/testing/zone';
import { hubState, NOW, snapshot } from '../testing';
import { barView, type BarChoices, type BarView } from './barView';

beforeEach(() => selectLocale('en'));
afterEach(() => selectLocale('he'));
pinTimeZone('UTC');

const closed: BarChoices = { snoozeOpen: false, focusOpen: false, notice: null };
const task = sampleNowItem({ id: '01HV0000000000000000000TSK', title: 'Write the report', startsAt: null, estimateMin: 20 });
const event = sampleNowItem({ kind: 'event', title: 'Dentist', startsAt: '2026-03-05T11:00:00Z', leaveAt: null });
const reminder = { id: '01HV0000000000000000000REM', level: 'critical' as const, step: 0, message: 'Take the pills' };
const question = { sessionId: '01HV0000000000000000000SES', title: 'Report' };

type Case = [string, Partial<LiveState>, Mode, Partial<BarChoices>, string, string[], string];

const view = (live: Partial<LiveState>, mode: Mode, choices: Partial<BarChoices> = {}, paired = true): BarView =>
  barView(hubState({ paired, snoozeShortMin: 20 }, live), mode, NOW, { ...closed, ...choices });

const shown = (v: BarView) => {
  if (v.layout !== 'general') throw new Error(`layout ${v.layout}`);
  const next = typeof v.next === 'string' ? v.next : [v.next.label, v.next.title, v.next.when].filter((part) => part !== '').join(' ');
  return { headline: v.headline, buttons: v.buttons.map((b) => b.text), next };
};

describe('the general layout: headline, buttons and next line by precedence', () => {
  it.each<Case>([
    ['nothing at all', {}, 'normal', {}, 'Nothing right now', [], ''],
    ['an event: no buttons', { nowNext: snapshot({ now: event }) }, 'normal', {}, 'Dentist', [], ''],
    ['a task: its four buttons', { nowNext: snapshot({ now: task, next: event }) }, 'normal', {}, 'Write the report', ['✓', '⏰', '🎯', '⏭'], 'Next: Dentist 11:00'],
    [
      'a task that asks to be broken down',
      { nowNext: snapshot({ now: { ...task, suggestBreakdown: true } }) },
      'normal',
      {},
      'Write the report',
      ['✓', '⏰', '🎯', '⏭', '✂️'],
      '',
    ],
    ['the snooze choices', { nowNext: snapshot({ now: task }) }, 'normal', { snoozeOpen: true }, 'Write the report', ['20 min', '1 hour', 'Tomorrow'], ''],
    [
      'the focus lengths, before the snooze choices',
      { nowNext: snapshot({ now: task }) },
      'normal',
      { snoozeOpen: true, focusOpen: true },
      'Write the report',
      ['20 min (estimate)', '15 min', '25 min', '45 min'],
      '',
    ],
    [
      'a focus question',
      { nowNext: snapshot({ now: task }), focusQuestion: question },
      'normal',
      {},
      '⏱ Time’s up: Report',
      ['✅ Done', '🔁 Another round', '☕ Break'],
      '',
    ],
    [
      'an open reminder outranks the focus question',
      { nowNext: snapshot({ now: task, openReminder: reminder }), focusQuestion: question, knownActions: { [reminder.id]: ['on_my_way', 'snooze'] } },
      'critical',
      {},
      '🔔 Take the pills',
      ['🚶 On my way', '⏰ 20 min'],
      '',
    ],
    ['a settled reminder is no longer open', { nowNext: snapshot({ now: event, openReminder: reminder }), resolved: { [reminder.id]: NOW.getTime() } }, 'normal', {}, 'Dentist', [], ''],
    ['offline: the question is dropped', { nowNext: snapshot({ now: event }), focusQuestion: question }, 'offline', {}, 'Dentist', [], 'No connection to the server'],
    [
      'offline: the task’s buttons are hidden, with the last sync time',
      { nowNext: snapshot({ now: task, next: event }), syncedAt: '2026-03-05T09:41:00Z' },
      'offline',
      {},
      'Write the report',
      [],
      'Last updated at 09:41',
    ],
    [
      'offline: an open reminder keeps its buttons',
      { nowNext: snapshot({ openReminder: reminder }) },
      'offline',
      {},
      '🔔 Take the pills',
      ['✅ Done', '⏰ 20 min'],
      'No connection to the server',
    ],
    ['a notice stands in place of the next line', { nowNext: snapshot({ now: task, next: event }) }, 'offline', { notice: 'Oops' }, 'Write the report', [], 'Oops'],
  ])('%s', (_case, live, mode, choices, headline, buttons, next) => {
    expect(shown(view(live, mode, choices))).toEqual({ headline, buttons, next });
  });

  it('gives every icon button its name as tooltip', () => {
    const v = view({ nowNext: snapshot({ now: task }) }, 'normal');
    expect(v.layout === 'general' && v.buttons.map((b) => b.tooltip)).toEqual(['Done', 'Snooze', 'Focus', 'Not now']);
  });

  it('names the actions the buttons send', () => {
    const v = view({ nowNext: snapshot({ now: task }) }, 'normal', { snoozeOpen: true });
    expect(v.layout === 'general' && v.buttons.map((b) => b.action)).toEqual([
      { kind: 'now', body: { action: 'snooze', preset: 'short' } },
      { kind: 'now', body: { action: 'snooze', preset: '1h' } },
      { kind: 'now', body: { action: 'snooze', preset: 'tomorrow' } },
    ]);
  });
});

describe('the other layouts', () => {
  const focus = { sessionId: question.sessionId, plannedEndAt: '2026-03-05T10:12:30Z', remainingSec: 750 };

  it('is only a sign-in link while not signed in', () => {
    expect(view({ nowNext: snapshot({ now: task }) }, 'normal', {}, false)).toEqual({ layout: 'notPaired' });
  });

  it('shows the running focus with its timer, done and stop', () => {
    const v = view({ nowNext: snapshot({ now: task, focus, mode: 'focus' }) }, 'focus');
    expect(v).toEqual({
      layout: 'focus',
      title: 'Write the report',
      timer: '12:30',
      buttons: [
        { text: '✓', tooltip: 'Done', action: { kind: 'endFocus', sessionId: question.sessionId, outcome: 'done' } },
        { text: '⏹', tooltip: 'Stop', action: { kind: 'now', body: { action: 'stop_focus' } } },
      ],
    });
  });

  it('keeps the general layout with a focus counter when the mode is not focus', () => {
    const v = view({ nowNext: snapshot({ now: task, focus }) }, 'normal');
    expect(v.layout === 'general' && v.counter).toEqual({ kind: 'focus', text: '12:30' });
  });
});
