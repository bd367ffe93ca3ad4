import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError, NetworkError } from '../api/errors';
import { createHubEndpoint, replyTimeoutMs } from './hubClient';
import { RpcError } from './rpcError';
import { remoteMethods, serveHub } from './serveHub';
import { subscribeHubState } from './subscribeHubState';
import { FakeEventBus } from './testing/fakeEventBus';

type State = { n: number };

/** A small hub: a state with listeners, remote methods, and an internal one. */
class TestHub {
  state: State = { n: 0 };
  private listeners: ((s: State) => void)[] = [];
  gate: Promise<void> = Promise.resolve();

  subscribe(listener: (s: State) => void) {
    this.listeners.push(listener);
    return () => undefined;
  }
  set(n: number) {
    this.state = { n };
    for (const l of this.listeners) l(this.state);
  }
  async getState() {
    await this.gate;
    return this.state;
  }
  async echo(value: unknown, delayMs = 0) {
    if (delayMs) await new Promise((r) => setTimeout(r, delayMs));
    return value;
  }
  async fail(kind: string) {
    if (kind === 'missing') throw new ApiError(404, 'not_found', 'no such task');
    if (kind === 'busy') throw new ApiError(409, 'conflict', 'already');
    if (kind === 'signedOut') throw new ApiError(401, 'unauthorized', 'token');
    if (kind === 'server') throw new ApiError(500, 'internal', 'boom');
    if (kind === 'offline') throw new NetworkError(new TypeError('refused'));
    throw new Error('not paired');
  }
  nothing() {}
  init() {
    throw new Error('internal operations are not remote');
  }
}

const remoteNames = ['getState', 'echo', 'fail', 'nothing'] as const;
type Remote = Pick<TestHub, (typeof remoteNames)[number]>;

const settle = () => vi.advanceTimersByTimeAsync(0);

let bus: FakeEventBus;
let hub: TestHub;

async function startHub() {
  await serveHub(hub, remoteMethods(hub, remoteNames), bus.window('hub'));
}

function windowClient(label: string, ids?: string[]) {
  const endpoint = createHubEndpoint({
    transport: bus.window(label),
    ...(ids ? { newId: () => ids.shift() ?? crypto.randomUUID() } : {}),
  });
  return endpoint.hubClient<Remote>();
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  bus = new FakeEventBus();
  hub = new TestHub();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('calls between windows', () => {
  it('matches concurrent calls from several windows by id, whatever the reply order', async () => {
    await startHub();
    const main = windowClient('main');
    const widget = windowClient('widget');
    const slow = main.echo('main-slow', 500);
    const fast = widget.echo('widget-fast');
    const same = main.echo('main-fast');
    await settle();
    await expect(fast).resolves.toBe('widget-fast');
    await expect(same).resolves.toBe('main-fast');
    await vi.advanceTimersByTimeAsync(500);
    await expect(slow).resolves.toBe('main-slow');
    // Every reply went to every window.
    expect(bus.listenerCount('hub:reply')).toBe(2);
    expect(bus.sent.filter((m) => m.event === 'hub:reply')).toHaveLength(3);
  });

  it('lets two windows ask getState at the same moment, each completing only its own call', async () => {
    await startHub();
    hub.set(7);
    const a = windowClient('main').getState();
    const b = windowClient('capture').getState();
    await settle();
    await expect(Promise.all([a, b])).resolves.toEqual([{ n: 7 }, { n: 7 }]);
  });

  it('ignores a reply whose id belongs to another window', async () => {
    const main = windowClient('main', ['call-1']);
    const other = bus.window('alert');
    const call = main.getState();
    let outcome = 'pending';
    call.then(() => (outcome = 'done'), () => (outcome = 'failed'));
    await settle();
    await other.emit('hub:reply', { id: 'call-of-alert', ok: true, result: { n: 99 } });
    await settle();
    expect(outcome).toBe('pending');
    await other.emit('hub:reply', { id: 'call-1', ok: true, result: { n: 1 } });
    await expect(call).resolves.toEqual({ n: 1 });
  });

  it('fails with "network" after 30 s without reply and drops the late reply', async () => {
    await startHub();
    const main = windowClient('main');
    const call = main.echo('late', replyTimeoutMs + 1000);
    const failed = expect(call).rejects.toEqual(new RpcError('network'));
    await vi.advanceTimersByTimeAsync(replyTimeoutMs - 1);
    await vi.advanceTimersByTimeAsync(1);
    await failed;
    await vi.advanceTimersByTimeAsync(2000);
    expect(bus.sent.filter((m) => m.event === 'hub:reply')).toHaveLength(1);
  });

  it('fails with "network" when no hub serves', async () => {
    const call = windowClient('main').getState();
    const failed = expect(call).rejects.toMatchObject({ name: 'RpcError', code: 'network' });
    await vi.advanceTimersByTimeAsync(replyTimeoutMs);
    await failed;
  });

  const notRemote = ['misspelt', 'init', 'set', 'subscribe', 'constructor', '__proto__', 'toString', 'hasOwnProperty', 'valueOf'];

  it.each(notRemote)('answers "error" to %s, which is no remote method', async (name) => {
    await startHub();
    const main = createHubEndpoint({ transport: bus.window('main') }).hubClient();
    const call = main[name]!();
    const failed = expect(call).rejects.toMatchObject({ code: 'error' });
    await settle();
    await failed;
  });

  it.each(notRemote)('answers "error" to %s also with a plain object as the table', async (name) => {
    await serveHub(hub, { getState: () => hub.getState() }, bus.window('hub'));
    const main = createHubEndpoint({ transport: bus.window('main') }).hubClient();
    const call = main[name]!();
    const failed = expect(call).rejects.toMatchObject({ code: 'error' });
    await settle();
    await failed;
  });

  it.each([
    ['missing', 'not_found'],
    ['busy', 'conflict'],
    ['signedOut', 'unauthorized'],
    ['server', 'error'],
    ['offline', 'network'],
    ['unpaired', 'error'],
  ])('passes a hub failure (%s) on as the code %s only', async (kind, code) => {
    await startHub();
    const call = windowClient('main').fail(kind);
    const failed = expect(call).rejects.toEqual(new RpcError(code as RpcError['code']));
    await settle();
    await failed;
    const reply = bus.sent.find((m) => m.event === 'hub:reply');
    expect(Object.keys(reply?.payload as object).sort()).toEqual(['error', 'id', 'ok']);
  });

  it('answers an operation that gives nothing without a result field', async () => {
    await startHub();
    const call = windowClient('main').nothing();
    await settle();
    await expect(call).resolves.toBeUndefined();
    expect(bus.sent.find((m) => m.event === 'hub:reply')?.payload).not.toHaveProperty('result');
  });

  it('answers a malformed call that has an id with "error", and ignores one without', async () => {
    await startHub();
    const rogue = bus.window('main');
    await rogue.emit('hub:call', { id: 'x1', method: 'echo', args: 'not a list' });
    await rogue.emit('hub:call', { method: 'echo', args: [] });
    await settle();
    const replies = bus.sent.filter((m) => m.event === 'hub:reply').map((m) => m.payload);
    expect(replies).toEqual([{ id: 'x1', ok: false, error: 'error' }]);
  });

  it('fails a call at once with the broadcast failure itself', async () => {
    const endpoint = createHubEndpoint({ transport: bus.window('main', { failEmit: () => true }) });
    const call = endpoint.hubClient<Remote>().getState();
    await expect(call).rejects.toBe('event emit failed');
  });

  it('keeps one reply listener per page, in place before the first call leaves', async () => {
    const endpoint = createHubEndpoint({ transport: bus.window('main') });
    const first = endpoint.hubClient<Remote>();
    const second = endpoint.hubClient<Remote>();
    void first.getState().catch(() => undefined);
    void second.getState().catch(() => undefined);
    await settle();
    expect(bus.listenerCount('hub:reply')).toBe(1);
    await vi.advanceTimersByTimeAsync(replyTimeoutMs);
  });

  it('is not mistaken for a promise, so it can be awaited or returned from async code', async () => {
    const proxy = windowClient('main');
    await expect(Promise.resolve(proxy)).resolves.toBe(proxy);
    expect(bus.sent).toHaveLength(0);
  });
});

describe('state broadcast', () => {
  it('broadcasts every state change whole, and nothing at start', async () => {
    await startHub();
    expect(bus.sent).toHaveLength(0);
    hub.set(1);
    hub.set(1);
    expect(bus.sent.map((m) => [m.event, m.payload])).toEqual([
      ['hub:state', { n: 1 }],
      ['hub:state', { n: 1 }],
    ]);
  });

  it('delivers the getState answer first and every broadcast after it', async () => {
    await startHub();
    hub.set(3);
    const seen: State[] = [];
    await subscribeHubState<State>(windowClient('main'), (s) => seen.push(s));
    await settle();
    hub.set(4);
    await settle();
    expect(seen).toEqual([{ n: 3 }, { n: 4 }]);
  });

  it('keeps a newer broadcast when the getState answer arrives after it', async () => {
    await startHub();
    let open!: () => void;
    hub.gate = new Promise((r) => (open = r));
    const seen: State[] = [];
    await subscribeHubState<State>(windowClient('main'), (s) => seen.push(s));
    await settle();
    hub.set(5);
    await settle();
    hub.state = { n: 4 }; // an answer that is older than the broadcast
    open();
    await settle();
    expect(seen).toEqual([{ n: 5 }]);
  });

  it('ignores a failed getState when no hub serves and shows the next broadcast', async () => {
    const seen: State[] = [];
    await subscribeHubState<State>(windowClient('main'), (s) => seen.push(s));
    await vi.advanceTimersByTimeAsync(replyTimeoutMs);
    await startHub();
    hub.set(9);
    await settle();
    expect(seen).toEqual([{ n: 9 }]);
  });

  it('stops delivering once stopped, also an answer still on its way', async () => {
    await startHub();
    const seen: State[] = [];
    const stop = await subscribeHubState<State>(windowClient('main'), (s) => seen.push(s));
    stop();
    hub.set(2);
    await settle();
    expect(seen).toEqual([]);
    expect(bus.listenerCount('hub:state')).toBe(0);
  });
});
