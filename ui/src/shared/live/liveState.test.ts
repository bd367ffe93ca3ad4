import { describe, expect, it } from 'vitest';
import type { AckAction, Level, LiveEvent, LivePayload, NowNext } from '../contract';
import { sampleNowNext, sampleReminder } from '../contract/testRecords';
import { DAY_START, dayMessage } from './testDay';
import {
  displayMode,
  initialLiveState,
  openAlert,
  reduceLive,
  type LiveAction,
  type LiveAlert,
  type LiveState,
} from './liveState';

const T0 = Date.parse('2024-03-01T10:00:00.000Z');
const iso = (ms: number) => new Date(ms).toISOString();
const A = '01HV00000000000000000000AA';
const B = '01HV00000000000000000000BB';
const S = '01HV00000000000000000000S1';
const T = '01HV00000000000000000000T1';
const RETAIN = 300000;
const DAY = 24 * 3600 * 1000;

const live = (over: Partial<LiveState> = {}): LiveState => ({ ...initialLiveState(T0, null), ...over });

function snap(over: Partial<NowNext> = {}): NowNext {
  return sampleNowNext({ focus: null, openReminder: null, mode: 'normal', ...over });
}
const open = (id: string, level: Level, step: number, message = `msg ${id}`) => ({ id, level, step, message });
const running = (sessionId: string) => ({ sessionId, plannedEndAt: '2024-03-01T10:25:00Z', remainingSec: 600 });

function alert(reminderId: string, level: Level, step: number, actions: AckAction[] = ['done', 'snooze']): LiveAlert {
  return { reminderId, message: `msg ${reminderId}`, level, step, actions };
}

function event<K extends LiveEvent['type']>(type: K, payload: LivePayload<K>): LiveAction {
  return { kind: 'event', event: { type, payload, at: '2024-03-01T10:00:00Z' } as LiveEvent };
}
const fired = (id: string, level: Level, step: number, actions: AckAction[] = []) =>
  event('reminder.fired', { reminder: sampleReminder({ id, level, step, message: `msg ${id}` }), actions });
const escalated = (id: string, level: Level, step: number) =>
  event('reminder.escalated', { reminderId: id, level, step, reminder: sampleReminder({ id, message: `msg ${id}` }) });
const resolvedEvent = (id: string) => event('reminder.resolved', { reminderId: id, action: 'done', channel: null });
const updated = (nowNext: NowNext) => event('now_next.updated', nowNext);

function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object') {
    for (const inner of Object.values(value)) deepFreeze(inner);
    Object.freeze(value);
  }
  return value;
}

function pick(state: LiveState, keys: string[]): Record<string, unknown> {
  return Object.fromEntries(keys.map((k) => [k, state[k as keyof LiveState]]));
}

type Case = [string, LiveState, LiveAction, number, Partial<LiveState>];

const shownA = alert(A, 'critical', 0);
const shownB = alert(B, 'critical', 0);

const cases: Case[] = [
  // Alert-worthiness and what a firing leaves behind
  ['a critical reminder at step 0 raises the alert', live(), fired(A, 'critical', 0), T0, { alert: shownA, pulse: 0 }],
  ['a normal reminder at step 2 raises the alert', live(), fired(A, 'normal', 2), T0, { alert: alert(A, 'normal', 2) }],
  ['an important reminder at step 1 only pulses', live(), fired(A, 'important', 1), T0, { alert: null, pulse: 1 }],
  [
    'a normal reminder at step 1 only records its actions and clears its settled mark',
    live({ resolved: { [A]: T0 - 1000 } }),
    fired(A, 'normal', 1),
    T0,
    { alert: null, pulse: 0, knownActions: { [A]: ['done', 'snooze'] }, resolved: {} },
  ],
  [
    'a firing keeps the offered actions and their order',
    live(),
    fired(A, 'critical', 0, ['on_my_way', 'cancel']),
    T0,
    { alert: alert(A, 'critical', 0, ['on_my_way', 'cancel']), knownActions: { [A]: ['on_my_way', 'cancel'] } },
  ],
  ['another reminder firing alert-worthy replaces the alert', live({ alert: shownA }), fired(B, 'critical', 0), T0, { alert: shownB }],

  // Escalation
  ['escalation of an unseen reminder offers the default actions', live(), escalated(A, 'normal', 2), T0, { alert: alert(A, 'normal', 2) }],
  [
    'escalation offers the actions the reminder fired with',
    live({ knownActions: { [A]: ['done', 'cancel'] } }),
    escalated(A, 'important', 2),
    T0,
    { alert: alert(A, 'important', 2, ['done', 'cancel']), knownActions: { [A]: ['done', 'cancel'] } },
  ],
  [
    'escalation below alert level keeps the alert and clears the settled mark',
    live({ alert: shownB, resolved: { [A]: T0 } }),
    escalated(A, 'normal', 1),
    T0 + 10,
    { alert: shownB, resolved: {} },
  ],

  // Acknowledgement and resolution
  [
    'acknowledging another reminder keeps the alert and settles that one',
    live({ alert: shownB, knownActions: { [A]: ['done'] } }),
    { kind: 'acked', reminderId: A },
    T0 + 5,
    { alert: shownB, resolved: { [A]: T0 + 5 }, knownActions: { [A]: ['done'] } },
  ],
  ['acknowledging the alert clears it', live({ alert: shownA }), { kind: 'acked', reminderId: A }, T0, { alert: null }],
  [
    'the server resolving the alert clears it and forgets its actions',
    live({ alert: shownA, knownActions: { [A]: ['done'], [B]: ['cancel'] } }),
    resolvedEvent(A),
    T0 + 7,
    { alert: null, knownActions: { [B]: ['cancel'] }, resolved: { [A]: T0 + 7 } },
  ],

  // Retention of settled marks
  [
    'a settled mark just under the retention stays',
    live({ resolved: { [A]: T0 }, knownActions: { [A]: ['cancel'] } }),
    event('focus.tick', { sessionId: S, remainingSec: 60 }),
    T0 + RETAIN - 1,
    { resolved: { [A]: T0 }, knownActions: { [A]: ['cancel'] } },
  ],
  [
    'a settled mark at the retention goes; the actions remembered for it stay while it can alert',
    live({ resolved: { [A]: T0, [B]: T0 + 1 }, knownActions: { [A]: ['cancel'], [B]: ['done'] }, actionsSeenAt: { [A]: T0, [B]: T0 } }),
    event('system.notice', { level: 'info', message: 'hi' }),
    T0 + RETAIN,
    { resolved: { [B]: T0 + 1 }, knownActions: { [A]: ['cancel'], [B]: ['done'] } },
  ],
  [
    'the actions of a reminder not heard of for a day go',
    live({ knownActions: { [A]: ['cancel'], [B]: ['done'] }, actionsSeenAt: { [A]: T0, [B]: T0 + 1 } }),
    event('focus.tick', { sessionId: S, remainingSec: 60 }),
    T0 + DAY,
    { knownActions: { [B]: ['done'] }, actionsSeenAt: { [B]: T0 + 1 } },
  ],
  [
    'the actions of a reminder still open in the snapshot stay past a day',
    live({ nowNext: snap({ openReminder: open(A, 'normal', 0) }), knownActions: { [A]: ['cancel'] }, actionsSeenAt: { [A]: T0 } }),
    event('focus.tick', { sessionId: S, remainingSec: 60 }),
    T0 + DAY + 1,
    { knownActions: { [A]: ['cancel'] } },
  ],
  [
    'the actions of the alert on screen stay past a day',
    live({ alert: alert(A, 'critical', 0, ['cancel']), knownActions: { [A]: ['cancel'] }, actionsSeenAt: { [A]: T0 } }),
    event('focus.tick', { sessionId: S, remainingSec: 60 }),
    T0 + DAY + 1,
    { knownActions: { [A]: ['cancel'] } },
  ],
  [
    'a snapshot carrying a known reminder open keeps its actions another day',
    live({ knownActions: { [A]: ['cancel'] }, actionsSeenAt: { [A]: T0 } }),
    updated(snap({ openReminder: open(A, 'normal', 0) })),
    T0 + DAY - 1,
    { actionsSeenAt: { [A]: T0 + DAY - 1 } },
  ],
  [
    'a snapshot still carrying a settled reminder does not raise it',
    live({ resolved: { [A]: T0 } }),
    { kind: 'now', state: snap({ openReminder: open(A, 'critical', 3) }) },
    T0 + 1000,
    { alert: null },
  ],

  // Snapshots, greetings and alerts
  [
    'a snapshot is kept with the time it was applied',
    live(),
    { kind: 'now', state: snap({ reason: 'fresh' }) },
    T0 + 42,
    { nowNext: snap({ reason: 'fresh' }), syncedAt: iso(T0 + 42), awaitingGreeting: true },
  ],
  [
    'the greeting without an open reminder clears the alert',
    live({ alert: shownA, awaitingGreeting: true }),
    updated(snap()),
    T0,
    { alert: null, awaitingGreeting: false },
  ],
  [
    'a later snapshot without an open reminder keeps the alert',
    live({ alert: shownA, awaitingGreeting: false }),
    updated(snap()),
    T0,
    { alert: shownA },
  ],
  ['a fetched snapshot never clears the alert', live({ alert: shownA }), { kind: 'now', state: snap() }, T0, { alert: shownA }],
  [
    'the greeting carrying the alert at a step below alert level keeps it',
    live({ alert: alert(A, 'important', 2) }),
    updated(snap({ openReminder: open(A, 'important', 1) })),
    T0,
    { alert: alert(A, 'important', 2) },
  ],
  [
    'a snapshot carrying the alert higher keeps its old step and message',
    live({ alert: alert(A, 'normal', 2) }),
    updated(snap({ openReminder: open(A, 'critical', 4, 'new text') })),
    T0,
    { alert: alert(A, 'normal', 2) },
  ],
  [
    'a snapshot with another alert-worthy open reminder replaces the alert',
    live({ alert: shownA, knownActions: { [B]: ['on_my_way'] } }),
    { kind: 'now', state: snap({ openReminder: open(B, 'normal', 2) }) },
    T0,
    { alert: alert(B, 'normal', 2, ['on_my_way']) },
  ],
  [
    'the greeting with another open reminder below alert level clears the alert',
    live({ alert: shownA }),
    updated(snap({ openReminder: open(B, 'important', 0) })),
    T0,
    { alert: null },
  ],

  // Channel flags
  [
    'connecting marks the channel up and waits for a greeting; the alert stays',
    live({ alert: shownA, awaitingGreeting: false }),
    { kind: 'connected' },
    T0,
    { connected: true, downSince: null, awaitingGreeting: true, alert: shownA },
  ],
  [
    'dropping an up channel notes when',
    live({ connected: true, downSince: null }),
    { kind: 'disconnected' },
    T0 + 9,
    { connected: false, downSince: iso(T0 + 9) },
  ],

  // Focus question
  [
    'a focus session ending asks its outcome',
    live(),
    event('focus.ended', { sessionId: S, taskId: null, title: 'Write' }),
    T0,
    { focusQuestion: { sessionId: S, title: 'Write' } },
  ],
  [
    'a snapshot running the same session keeps the question',
    live({ focusQuestion: { sessionId: S, title: null } }),
    updated(snap({ focus: running(S) })),
    T0,
    { focusQuestion: { sessionId: S, title: null } },
  ],
  [
    'a snapshot running no session keeps the question',
    live({ focusQuestion: { sessionId: S, title: null } }),
    { kind: 'now', state: snap() },
    T0,
    { focusQuestion: { sessionId: S, title: null } },
  ],
  [
    'a snapshot running another session drops the question',
    live({ focusQuestion: { sessionId: S, title: null } }),
    { kind: 'now', state: snap({ focus: running(T) }) },
    T0,
    { focusQuestion: null },
  ],
  [
    'answering the asked session drops the question',
    live({ focusQuestion: { sessionId: S, title: null } }),
    { kind: 'focusAnswered', sessionId: S },
    T0,
    { focusQuestion: null },
  ],

  [
    'a changed entity moves the change counter',
    live({ changes: 4 }),
    event('entity.changed', { type: 'task', id: A, op: 'update' }),
    T0,
    { changes: 5 },
  ],
];

describe('reduceLive', () => {
  it.each(cases)('%s', (_name, before, action, now, expected) => {
    const after = reduceLive(deepFreeze(before), action, now);
    expect(pick(after, Object.keys(expected))).toEqual(expected);
  });

  it.each<[string, LiveState, LiveAction]>([
    ['a focus tick with nothing to prune', live({ resolved: { [A]: T0 } }), event('focus.tick', { sessionId: S, remainingSec: 5 })],
    ['a connect while up', live({ connected: true, downSince: null, awaitingGreeting: true }), { kind: 'connected' }],
    ['a second drop', live(), { kind: 'disconnected' }],
    ['answering a session not asked about', live({ focusQuestion: { sessionId: S, title: null } }), { kind: 'focusAnswered', sessionId: T }],
    ['a system notice', live(), event('system.notice', { level: 'warning', message: 'x' })],
  ])('gives back the same state for %s', (_name, before, action) => {
    expect(reduceLive(before, action, T0 + 1)).toBe(before);
  });

  it('keeps the first down time when the channel drops twice', () => {
    const up = reduceLive(live(), { kind: 'connected' }, T0);
    const down = reduceLive(up, { kind: 'disconnected' }, T0 + 1000);
    expect(reduceLive(down, { kind: 'disconnected' }, T0 + 5000).downSince).toBe(iso(T0 + 1000));
  });

  it('counts only the first snapshot after a connect as the greeting', () => {
    let state = reduceLive(live({ connected: true, downSince: null }), fired(A, 'critical', 0), T0);
    state = reduceLive(state, updated(snap({ openReminder: open(A, 'critical', 0) })), T0 + 1);
    state = reduceLive(state, updated(snap()), T0 + 2);
    expect(state.alert?.reminderId).toBe(A);
    state = reduceLive(reduceLive(state, { kind: 'connected' }, T0 + 3), updated(snap()), T0 + 4);
    expect(state.alert).toBeNull();
  });

  it('lets an acknowledged reminder alert again when it fires again within the retention', () => {
    let state = reduceLive(live({ alert: shownA }), { kind: 'acked', reminderId: A }, T0);
    state = reduceLive(state, { kind: 'now', state: snap({ openReminder: open(A, 'critical', 0) }) }, T0 + 1000);
    expect(state.alert).toBeNull();
    state = reduceLive(state, fired(A, 'critical', 0), T0 + 2000);
    expect(state.alert).toEqual(shownA);
  });
});

describe('snapshots that arrive out of order', () => {
  const at = (computedAt: string, over: Partial<NowNext> = {}) => snap({ computedAt, reason: computedAt, ...over });
  const held = at('2024-03-01T10:00:10.000Z');
  const older = '2024-03-01T10:00:05.000Z';
  // Each case: the state before, what reaches it, the snapshot held afterwards, and more of the state after.
  const heldLive = (over: Partial<LiveState> = {}) => live({ nowNext: held, syncedAt: iso(T0), awaitingGreeting: false, ...over });

  it.each<[string, LiveState, LiveAction, NowNext, Partial<LiveState>]>([
    ['an older live update is not taken', heldLive(), updated(at(older)), held, { syncedAt: iso(T0) }],
    ['an older answer is not taken', heldLive(), { kind: 'now', state: at(older) }, held, { syncedAt: iso(T0) }],
    ['one computed at the same time is taken', heldLive(), updated(at(held.computedAt, { reason: 'same' })), at(held.computedAt, { reason: 'same' }), {}],
    ['a newer one is taken', heldLive(), { kind: 'now', state: at('2024-03-01T10:00:11.000Z') }, at('2024-03-01T10:00:11.000Z'), {}],
    // 10:30Z reads as text before 12:00+02:00 (10:00Z), yet comes after it.
    [
      'times are compared as instants, not as text: a newer one in another zone',
      live({ nowNext: at('2024-03-01T12:00:00+02:00'), awaitingGreeting: false }),
      updated(at('2024-03-01T10:30:00Z')),
      at('2024-03-01T10:30:00Z'),
      {},
    ],
    [
      'times are compared as instants, not as text: an older one in another zone',
      live({ nowNext: at('2024-03-01T10:30:00Z'), awaitingGreeting: false }),
      updated(at('2024-03-01T11:00:00+02:00')),
      at('2024-03-01T10:30:00Z'),
      {},
    ],
    [
      'an older one raises no alert and ends no focus question',
      heldLive({ focusQuestion: { sessionId: S, title: null } }),
      { kind: 'now', state: at(older, { openReminder: open(A, 'critical', 2), focus: running(T) }) },
      held,
      { alert: null, focusQuestion: { sessionId: S, title: null } },
    ],
    // A server whose clock has stepped back, or a snapshot stored from one that ran ahead, must not
    // hold every later snapshot back: a connection's first is the server's view now.
    [
      'an older greeting is taken, and settles an alert it does not carry',
      heldLive({ alert: shownA, awaitingGreeting: true }),
      updated(at(older)),
      at(older),
      { alert: null, awaitingGreeting: false },
    ],
    [
      'the snapshot stored at the last run gives way to the first greeting, even an older one',
      initialLiveState(T0, held),
      updated(at(older)),
      at(older),
      { awaitingGreeting: false },
    ],
    [
      'after the greeting, an older update is not taken again',
      live({ nowNext: at(older), awaitingGreeting: false }),
      updated(at('2024-03-01T10:00:01.000Z')),
      at(older),
      {},
    ],
  ])('%s', (_name, before, action, kept, expected) => {
    const after = reduceLive(deepFreeze(before), action, T0 + 1000);
    expect(after.nowNext).toEqual(kept);
    expect(pick(after, Object.keys(expected))).toEqual(expected);
  });

  it('gives back the same state when an older snapshot changes nothing', () => {
    const before = live({ nowNext: held, syncedAt: iso(T0), awaitingGreeting: false });
    expect(reduceLive(before, updated(at(older)), T0 + 1000)).toBe(before);
    expect(reduceLive(before, { kind: 'now', state: at(older) }, T0 + 1000)).toBe(before);
  });
});

describe('the alert keeps its buttons', () => {
  it('offers the actions a reminder fired with when it comes back open after its settled mark has gone', () => {
    let state = reduceLive(live(), fired(A, 'critical', 0, ['on_my_way', 'cancel']), T0);
    state = reduceLive(state, { kind: 'acked', reminderId: A }, T0 + 1000);
    expect(state.alert).toBeNull();
    state = reduceLive(state, updated(snap({ openReminder: open(A, 'critical', 0) })), T0 + 1000 + RETAIN);
    expect(state.alert).toEqual(alert(A, 'critical', 0, ['on_my_way', 'cancel']));
  });

  it('forgets them with the reminder’s resolution', () => {
    let state = reduceLive(live(), fired(A, 'critical', 0, ['on_my_way', 'cancel']), T0);
    state = reduceLive(state, resolvedEvent(A), T0 + 1000);
    expect(state.knownActions).toEqual({});
    expect(state.actionsSeenAt).toEqual({});
  });
});

describe('a long run', () => {
  it('remembers the actions of reminders never resolved for about a day, not for ever', () => {
    let state = live();
    let most = 0;
    // One unresolved reminder fired and acknowledged here every ten minutes, for three days.
    for (let i = 0; i < 3 * 144; i++) {
      const id = `01HV0000000000000000${String(i).padStart(6, '0')}`;
      state = reduceLive(state, fired(id, 'important', 0, ['done']), T0 + i * 600000);
      state = reduceLive(state, { kind: 'acked', reminderId: id }, T0 + i * 600000 + 1000);
      most = Math.max(most, Object.keys(state.knownActions).length);
    }
    expect(most).toBeLessThanOrEqual(145);
    expect(Object.keys(state.actionsSeenAt)).toEqual(Object.keys(state.knownActions));
  });

  it('keeps no more settled marks than the retention holds, and the actions of no more reminders than fired', () => {
    let state = initialLiveState(DAY_START, null);
    let mostSettled = 0;
    let mostKnown = 0;
    for (let s = 0; s < 6 * 3600; s++) {
      state = reduceLive(state, dayMessage(s), DAY_START + s * 1000);
      mostSettled = Math.max(mostSettled, Object.keys(state.resolved).length);
      mostKnown = Math.max(mostKnown, Object.keys(state.knownActions).length);
    }
    // A reminder every five minutes, settled two minutes after firing, kept settled for five;
    // its actions stay until the server resolves it or a day has passed without word of it.
    expect(mostSettled).toBeLessThanOrEqual(3);
    expect(mostKnown).toBeLessThanOrEqual((6 * 3600) / 300);
  });
});

describe('initialLiveState', () => {
  it('holds a cached snapshot without syncing it or raising its alert', () => {
    const cached = snap({ openReminder: open(A, 'critical', 3), mode: 'critical' });
    const state = initialLiveState(T0, cached);
    expect(state).toMatchObject({ nowNext: cached, syncedAt: null, downSince: iso(T0), connected: false, alert: null });
    expect(state.awaitingGreeting).toBe(true);
  });
});

describe('openAlert', () => {
  it.each<[string, LiveState, LiveAlert | null]>([
    ['no snapshot', live(), null],
    ['no open reminder', live({ nowNext: snap() }), null],
    [
      'a settled open reminder, however old',
      live({ nowNext: snap({ openReminder: open(A, 'critical', 2) }), resolved: { [A]: 0 } }),
      null,
    ],
    ['an open reminder below alert level', live({ nowNext: snap({ openReminder: open(A, 'normal', 0) }) }), alert(A, 'normal', 0)],
    [
      'an open reminder with known actions',
      live({ nowNext: snap({ openReminder: open(A, 'critical', 1) }), knownActions: { [A]: ['cancel'] } }),
      alert(A, 'critical', 1, ['cancel']),
    ],
  ])('%s', (_name, state, expected) => {
    expect(openAlert(state)).toEqual(expected);
  });
});

describe('displayMode', () => {
  const down = (mode: NowNext['mode']) => live({ nowNext: snap({ mode }), connected: false, downSince: iso(T0) });
  const up = (over: Partial<NowNext>) => live({ nowNext: snap(over), connected: true, downSince: null });

  it.each<[string, LiveState, number, string]>([
    ['down for exactly 30 s shows the last mode', down('focus'), T0 + 30000, 'focus'],
    ['down for longer shows offline', down('focus'), T0 + 30001, 'offline'],
    ['up long after any drop is never offline', up({ mode: 'approaching' }), T0 + 999999, 'approaching'],
    ['up with a snapshot that says offline', up({ mode: 'offline' }), T0, 'offline'],
    ['no snapshot shows normal', live({ connected: true, downSince: null }), T0, 'normal'],
    ['important without an open reminder shows normal', up({ mode: 'important' }), T0, 'normal'],
    [
      'important with a settled open reminder shows normal',
      { ...up({ mode: 'important', openReminder: open(A, 'important', 0) }), resolved: { [A]: T0 } },
      T0,
      'normal',
    ],
    [
      'important with an unsettled open reminder at step 0',
      up({ mode: 'important', openReminder: open(A, 'important', 0) }),
      T0,
      'important',
    ],
    ['critical with an open reminder', up({ mode: 'critical', openReminder: open(A, 'critical', 0) }), T0, 'critical'],
  ])('%s', (_name, state, now, expected) => {
    expect(displayMode(state, now)).toBe(expected);
  });
});
