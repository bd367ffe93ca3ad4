// Every live message costs the hub one reducer step and one broadcast of its whole state, focus
// ticks included: the step, the listeners and the broadcast's JSON as the shell's event service
// takes it.
import { bench, describe } from 'vitest';
import { BUSY_NOW, busyLiveState, focusTick } from '../../shared/live/testBusyState';
import { serveHub } from '../../shared/rpc';
import { HubService } from './hubService';
import { remoteSurface } from './remoteSurface';
import { fakePlatform } from './testing/fakePlatform';

const fake = fakePlatform({ token: null });
fake.platform.clock.now = () => new Date(BUSY_NOW);
const hub = new HubService(fake.platform);
let lastBody = 0;
// The shell's event service takes the payload as the JSON body of one command.
await serveHub(hub, remoteSurface(hub), {
  listen: async () => async () => undefined,
  emit: async (event, payload) => void (lastBody = JSON.stringify({ event, payload }).length),
});
hub.set({ live: busyLiveState });
hub.onEvent(focusTick);
console.log(`one broadcast of the busy state: ${lastBody} B of JSON`);

describe('hub', () => {
  bench('one focus.tick: reducer step, listeners and broadcast (50 known reminders, full snapshot)', () => {
    hub.onEvent(focusTick);
  });
});
