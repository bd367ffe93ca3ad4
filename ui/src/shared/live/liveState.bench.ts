// The hub runs one reducer step for every live message, focus ticks included.
import { bench, describe } from 'vitest';
import { BUSY_NOW, busyLiveState, focusTick } from './testBusyState';
import { initialLiveState, reduceLive, type LiveAction } from './liveState';
import { DAY_START, SECONDS_PER_DAY, dayMessage } from './testDay';

const tick: LiveAction = { kind: 'event', event: focusTick };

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
    reduceLive(busyLiveState, tick, BUSY_NOW);
  });
  bench('a day of one live message a second (86400 steps)', () => {
    let state = initialLiveState(DAY_START, null);
    for (let s = 0; s < SECONDS_PER_DAY; s++) state = reduceLive(state, dayMessage(s), DAY_START + s * 1000);
  }, { iterations: 3 });
});
