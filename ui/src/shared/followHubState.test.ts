// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Appearance } from './design/appearance';
import { followHubState, markAppearance } from './followHubState';
import { createHubEndpoint } from './rpc/hubClient';
import { remoteMethods, serveHub } from './rpc/serveHub';
import { FakeEventBus } from './rpc/testing/fakeEventBus';

type State = { appearance: Appearance; n: number };

class Hub {
  state: State = { appearance: { theme: 'dark', motion: 'reduce', mascot: true }, n: 1 };
  private listeners: ((s: State) => void)[] = [];
  subscribe(l: (s: State) => void) {
    this.listeners.push(l);
    return () => undefined;
  }
  set(fields: Partial<State>) {
    this.state = { ...this.state, ...fields };
    for (const l of this.listeners) l(this.state);
  }
  async getState() {
    return this.state;
  }
}

const settle = () => new Promise((r) => setTimeout(r, 0));
let hub: Hub;
let bus: FakeEventBus;
let root: HTMLElement;

beforeEach(async () => {
  bus = new FakeEventBus();
  hub = new Hub();
  root = document.createElement('html');
  await serveHub(hub, remoteMethods(hub, ['getState']), bus.window('hub'));
});

afterEach(() => root.remove());

function follow() {
  const proxy = createHubEndpoint({ transport: bus.window('capture') }).hubClient<Pick<Hub, 'getState'>>();
  return followHubState(proxy, (state) => markAppearance(state as never, root));
}

describe('followHubState', () => {
  it("hands on each state as it comes, here marking the root with its theme and motion, and keeps the newest", async () => {
    const follower = follow();
    expect(follower.last()).toBeNull();
    await settle();
    expect([root.getAttribute('data-theme'), root.getAttribute('data-motion')]).toEqual(['dark', 'reduce']);
    hub.set({ appearance: { theme: 'light', motion: 'system', mascot: true }, n: 2 });
    await settle();
    expect([root.getAttribute('data-theme'), root.hasAttribute('data-motion')]).toEqual(['light', false]);
    expect(follower.last()).toMatchObject({ n: 2 });
  });

  it('hands on nothing and stops listening once stopped, also before its subscription was in place', async () => {
    const follower = follow();
    follower.stop();
    await settle();
    expect(root.hasAttribute('data-theme')).toBe(false);
    expect(bus.listenerCount('hub:state')).toBe(0);
    hub.set({ n: 3 });
    await settle();
    expect(follower.last()).toBeNull();
  });
});
