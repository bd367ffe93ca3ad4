// The live state at its busiest, for the benchmarks of a focus tick: the reducer's alone and the
// hub's with its broadcast measure the same state and the same tick.
import type { LiveEvent } from '../contract';
import { sampleNowNext } from '../contract/testRecords';
import { initialLiveState, type LiveState } from './liveState';
import { DAY_START, testUlid } from './testDay';

/** An hour into the test day. */
export const BUSY_NOW = DAY_START + 3600000;

const ids = Array.from({ length: 50 }, (_, i) => testUlid(i));

/** Fifty reminders seen in the last minutes, a full snapshot and an alert up. */
export const busyLiveState: LiveState = {
  ...initialLiveState(DAY_START, sampleNowNext()),
  connected: true,
  downSince: null,
  awaitingGreeting: false,
  syncedAt: new Date(BUSY_NOW - 1000).toISOString(),
  knownActions: Object.fromEntries(ids.map((id) => [id, ['on_my_way', 'cancel']])),
  actionsSeenAt: Object.fromEntries(ids.map((id, i) => [id, BUSY_NOW - 120000 + i])),
  resolved: Object.fromEntries(ids.map((id, i) => [id, BUSY_NOW - 60000 + i])),
  alert: { reminderId: ids[0] ?? '', message: 'Call the bank', level: 'critical', step: 2, actions: ['done', 'snooze'] },
  pulse: 3,
  changes: 120,
};

export const focusTick = {
  type: 'focus.tick',
  payload: { sessionId: testUlid(7), remainingSec: 300 },
  at: '2024-03-01T07:00:00Z',
} as LiveEvent;
