// The hub runs one reducer step for every live message, focus ticks included.
import { bench, describe } from 'vitest';
import type { LiveEvent } from '../contract';
import { sampleNowNext } from '../contract/testRecords';
import { initialLiveState, reduceLive, type LiveAction, type LiveState } from './liveState';
import { DAY_START, SECONDS_PER_DAY, dayMessage, testUlid } from './testDay';

const NOW = DAY_START + 3600000;
const ids = Array.from({ length: 50 }, (_, i) => testUlid(i));

/** Fifty reminders seen in the last minutes, a full snapshot and an alert up. */
const busy: LiveState = {
  ...initialLiveState(DAY_START, sampleNowNext()),
  connected: true,
  downSince: null,
  awaitingGreeting: false,
  syncedAt: new Date(NOW - 1000).toISOString(),
  knownActions: Object.fromEntries(ids.map((id) => [id, ['on_my_way', 'cancel']])),
  resolved: Object.fromEntries(ids.map((id, i) => [id, NOW - 60000 + i])),
  alert: { reminderId: ids[0] ?? '', message: 'Call the bank', level: 'critical', step: 2, actions: ['done', 'snooze'] },
  pulse: 3,
  changes: 120,
};

const tick: LiveAction = {
  kind: 'event',
  event: { type: 'focus.tick', payload: { sessionId: testUlid(7), remainingSec: 300 }, at: '2024-03-01T07:00:00Z' } as LiveEvent,
};

/** One simulated day; gives the largest JSON size of the state in its first and its last hour. */
function runDay(): { firstHour: number; lastHour: number } {
  let state = initialLiveState(DAY_START, null);
  let firstHour = 0;
  let lastHour = 0;
  for (let s = 0; s < SECONDS_PER_DAY; s++) {
    state = reduceLive(state, dayMessage(s), DAY_START + s * 1000);
    if (s % 10 !== 0) continue;
    const size = JSON.stringify(state).length;
    if (s < 3600) firstHour = Math.max(firstHour, size);
    if (s >= SECONDS_PER_DAY - 3600) lastHour = Math.max(lastHour, size);
  }
  return { firstHour, lastHour };
}

const sizes = runDay();
console.log(`live state JSON size, largest in the first hour ${sizes.firstHour} B, in the last hour ${sizes.lastHour} B`);

describe('live state', () => {
  bench('one focus.tick (50 known reminders, full snapshot)', () => {
    reduceLive(busy, tick, NOW);
  });
  bench('a day of one live message a second (86400 steps)', () => {
    let state = initialLiveState(DAY_START, null);
    for (let s = 0; s < SECONDS_PER_DAY; s++) state = reduceLive(state, dayMessage(s), DAY_START + s * 1000);
  }, { iterations: 3 });
});
