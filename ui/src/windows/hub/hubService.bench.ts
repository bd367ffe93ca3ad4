// Every live message costs the hub one reducer step and one broadcast of its whole state, focus
// ticks included: the step, the listeners and the broadcast's JSON as the shell's event service
// takes it.
import { bench, describe } from 'vitest';
import type { LiveEvent } from '../../shared/contract';
import { sampleNowNext } from '../../shared/contract/testRecords';
import { initialLiveState, type LiveState } from '../../shared/live/liveState';
import { DAY_START, testUlid } from '../../shared/live/testDay';
import { serveHub } from '../../shared/rpc';
import { HubService } from './hubService';
import { remoteSurface } from './remoteSurface';
import { fakePlatform } from './testing/fakePlatform';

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

const tick = {
  type: 'focus.tick',
  payload: { sessionId: testUlid(7), remainingSec: 300 },
  at: '2024-03-01T07:00:00Z',
} as LiveEvent;

const fake = fakePlatform({ token: null });
fake.platform.clock.now = () => new Date(NOW);
const hub = new HubService(fake.platform);
let lastBody = 0;
// The shell's event service takes the payload as the JSON body of one command.
await serveHub(hub, remoteSurface(hub), {
  listen: async () => async () => undefined,
  emit: async (event, payload) => void (lastBody = JSON.stringify({ event, payload }).length),
});
hub.set({ live: busy });
hub.onEvent(tick);
console.log(`one broadcast of the busy state: ${lastBody} B of JSON`);

describe('hub', () => {
  bench('one focus.tick: reducer step, listeners and broadcast (50 known reminders, full snapshot)', () => {
    hub.onEvent(tick);
  });
});
