// A hub served over the in-memory event bus for page tests: it holds a state that the test sets
// and broadcasts, records the calls that reach it, and answers each method as the test scripts.
import type { Hub, HubMethods, HubState } from '../../shared/hub';
import { sampleHubState } from '../../shared/hub/testHubState';
import { createHubEndpoint, remoteMethods, serveHub } from '../../shared/rpc';
import { FakeEventBus } from '../../shared/rpc/testing/fakeEventBus';

type Answer = (...args: unknown[]) => unknown;

export async function servedHub(state: HubState = sampleHubState()) {
  const bus = new FakeEventBus();
  const calls: unknown[][] = [];
  const answers: Partial<Record<keyof HubMethods, Answer>> = {};
  const listeners: ((s: HubState) => void)[] = [];
  const served = {
    state,
    subscribe(listener: (s: HubState) => void) {
      listeners.push(listener);
      return () => undefined;
    },
  };
  const method =
    (name: keyof HubMethods) =>
    async (...args: unknown[]) => {
      calls.push([name, ...args]);
      return answers[name]?.(...args);
    };
  const table = {
    getState: async () => served.state,
    nowAction: method('nowAction'),
    openMain: method('openMain'),
    capture: method('capture'),
    ack: method('ack'),
  };
  await serveHub(served, remoteMethods(table, ['getState', 'nowAction', 'openMain', 'capture', 'ack']), bus.window('hub'));
  return {
    /** This window's proxy to the hub. */
    proxy: createHubEndpoint({ transport: bus.window('page') }).hubClient<HubMethods>() as Hub,
    calls,
    answers,
    /** The bus the hub and the page talk over. */
    bus,
    /** Lays the fields (or a whole state) over the state and broadcasts it. */
    set(fields: Partial<HubState>) {
      served.state = { ...served.state, ...fields };
      for (const listener of listeners) listener(served.state);
    },
  };
}
