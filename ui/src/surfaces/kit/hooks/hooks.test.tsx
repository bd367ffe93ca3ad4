// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient, FetchFn } from '../../../shared/api';
import type { ClientSource, SessionView } from './sessionKey';
import { useApiClient } from './useApiClient';
import { useDebounced } from './useDebounced';
import { loadRetryFirstMs, loadRetryMaxMs, useLoader, type Loaded } from './useLoader';

let container: HTMLElement;
const advance = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
const settle = () => advance(0);
/** Settles a pending answer and lets the hook take it in. */
const answerWith = (settleIt: () => void) =>
  act(async () => {
    settleIt();
  });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  container = document.createElement('div');
  document.body.appendChild(container);
});

afterEach(() => {
  render(null, container);
  container.remove();
  vi.useRealTimers();
});

/** Renders a hook in a probe component and keeps its latest result. */
function probe<P, R>(hook: (props: P) => R) {
  const seen: { current: R | undefined } = { current: undefined };
  function Probe(props: P) {
    seen.current = hook(props);
    return null;
  }
  return {
    seen,
    show: (props: P) => act(() => render(<Probe {...(props as P & object)} />, container)),
  };
}

describe('useApiClient', () => {
  const fetch: FetchFn = async () => ({ status: 200, text: async () => '{}' });
  function source(token: () => Promise<string | null>, serverUrl: string | null = 'https://a.example'): ClientSource & { reads: number; url: string | null } {
    const s = {
      reads: 0,
      url: serverUrl,
      readToken: () => {
        s.reads += 1;
        return token();
      },
      readServerUrl: () => s.url,
      fetch,
    };
    return s;
  }
  const client = (session: SessionView | null, from: ClientSource) => {
    const p = probe((props: { session: SessionView | null; from: ClientSource }) => useApiClient(props.session, props.from));
    return { ...p, show: (s: SessionView | null) => p.show({ session: s, from }), initial: p.show({ session, from }) };
  };

  it('holds a client built from the token and the stored server while paired', async () => {
    const from = source(async () => 'token-1');
    const { seen, initial } = client({ paired: true, signIn: 'https://a.example D1' }, from);
    await initial;
    expect(seen.current).toBeNull();
    await settle();
    expect(seen.current?.serverUrl).toBe('https://a.example');
    expect(seen.current?.token).toBe('token-1');
  });

  type Case = [string, SessionView | null, () => Promise<string | null>, string | null];
  it.each<Case>([
    ['not paired', { paired: false, signIn: null }, async () => 't', 'https://a.example'],
    ['no state yet', null, async () => 't', 'https://a.example'],
    ['no token stored', { paired: true }, async () => null, 'https://a.example'],
    ['an empty token', { paired: true }, async () => '', 'https://a.example'],
    ['no server stored', { paired: true }, async () => 't', null],
    ['a failing token read', { paired: true }, () => Promise.reject(new Error('locked')), 'https://a.example'],
  ])('holds none when %s', async (_case, session, token, url) => {
    const { seen, initial } = client(session, source(token, url));
    await initial;
    await settle();
    expect(seen.current).toBeNull();
  });

  it('drops the client in the same render when the device is unpaired', async () => {
    const from = source(async () => 't');
    const { seen, show, initial } = client({ paired: true }, from);
    await initial;
    await settle();
    expect(seen.current).not.toBeNull();
    await show({ paired: false });
    expect(seen.current).toBeNull();
  });

  it('builds a new client when the server changes while paired', async () => {
    const from = source(async () => 't');
    const { seen, show, initial } = client({ paired: true, signIn: 'https://a.example D1' }, from);
    await initial;
    await settle();
    const first = seen.current;
    from.url = 'https://b.example';
    await show({ paired: true, signIn: 'https://b.example D2' });
    expect(seen.current).toBeNull();
    await settle();
    expect(seen.current).not.toBe(first);
    expect(seen.current?.serverUrl).toBe('https://b.example');
  });

  it('never gives the previous session’s client to a new session on the same server', async () => {
    let token = 'old';
    let answer: (t: string) => void = () => undefined;
    const from = source(() => (token === 'old' ? Promise.resolve('old') : new Promise<string>((resolve) => (answer = resolve))));
    const { seen, show, initial } = client({ paired: true, signIn: 'https://a.example D1' }, from);
    await initial;
    await settle();
    expect(seen.current?.token).toBe('old');
    await show({ paired: false, signIn: null });
    token = 'new';
    await show({ paired: true, signIn: 'https://a.example D2' });
    expect(seen.current).toBeNull();
    await answerWith(() => answer('new'));
    await settle();
    expect(seen.current?.token).toBe('new');
  });

  it('builds a new client for a new sign-in at the same server, though the page never saw the sign-out', async () => {
    let token = 'old';
    const from = source(async () => token);
    const { seen, show, initial } = client({ paired: true, signIn: 'https://a.example D1' }, from);
    await initial;
    await settle();
    expect(seen.current?.token).toBe('old');
    token = 'new';
    await show({ paired: true, signIn: 'https://a.example D2' });
    expect(seen.current).toBeNull();
    await settle();
    expect(seen.current?.token).toBe('new');
  });

  it('keeps the client while the sign-in stays the same', async () => {
    const from = source(async () => 't');
    const { seen, show, initial } = client({ paired: true, signIn: 'https://a.example D1' }, from);
    await initial;
    await settle();
    const first = seen.current;
    await show({ paired: true, signIn: 'https://a.example D1' });
    await settle();
    expect(seen.current).toBe(first);
  });

  it('drops a token that arrives after the session changed', async () => {
    let answer: (t: string) => void = () => undefined;
    const from = source(() => new Promise<string>((resolve) => (answer = resolve)));
    const { seen, show, initial } = client({ paired: true }, from);
    await initial;
    const late = answer;
    await show({ paired: false });
    await answerWith(() => late('late'));
    await settle();
    expect(seen.current).toBeNull();
  });

  it('does not read the token again while the session stays', async () => {
    const from = source(async () => 't');
    const { seen, show, initial } = client({ paired: true, signIn: 'x D1' }, from);
    await initial;
    await settle();
    expect(from.reads).toBe(1);
    // A new state broadcast of the same session: an equal object, not the same one.
    await show({ paired: true, signIn: 'x D1' });
    await settle();
    expect(from.reads).toBe(1);
    expect(seen.current?.token).toBe('t');
  });
});

describe('useLoader', () => {
  const api = (name: string) => ({ name }) as unknown as ApiClient;
  type Props = { api: ApiClient | null; loader: (api: ApiClient) => Promise<string>; k: string | number };
  const loaderHook = () => probe((p: Props) => useLoader(p.api, p.loader, p.k));
  function deferred() {
    const calls: Array<{ api: ApiClient; resolve: (v: string) => void; reject: (e: unknown) => void }> = [];
    const loader = (a: ApiClient) => new Promise<string>((resolve, reject) => calls.push({ api: a, resolve, reject }));
    return { calls, loader };
  }
  const view = (l: Loaded<string> | undefined) => l && { data: l.data, loading: l.loading, failed: l.failed };

  it('loads on creation, then keeps the data through a failed reload', async () => {
    const { calls, loader } = deferred();
    const { seen, show } = loaderHook();
    const a = api('a');
    await show({ api: a, loader, k: 1 });
    expect(view(seen.current)).toEqual({ data: undefined, loading: true, failed: false });
    await answerWith(() => calls[0]!.resolve('one'));
    expect(view(seen.current)).toEqual({ data: 'one', loading: false, failed: false });
    await act(() => seen.current!.reload());
    expect(view(seen.current)).toEqual({ data: 'one', loading: true, failed: false });
    await answerWith(() => calls[1]!.reject(new Error('down')));
    expect(view(seen.current)).toEqual({ data: 'one', loading: false, failed: true });
  });

  it('drops the answer of a load whose key has changed since', async () => {
    const { calls, loader } = deferred();
    const { seen, show } = loaderHook();
    const a = api('a');
    await show({ api: a, loader, k: 1 });
    await show({ api: a, loader, k: 2 });
    await answerWith(() => calls[1]!.resolve('new'));
    await answerWith(() => calls[0]!.resolve('stale'));
    expect(seen.current?.data).toBe('new');
  });

  it('of overlapping loads takes only the newest answer, and loads until that one is in', async () => {
    const { calls, loader } = deferred();
    const { seen, show } = loaderHook();
    const a = api('a');
    await show({ api: a, loader, k: 1 });
    await answerWith(() => calls[0]!.resolve('first'));
    await show({ api: a, loader, k: 2 });
    await act(() => seen.current!.reload());
    // The older of the two answers comes first: it is not shown, and the load goes on.
    await answerWith(() => calls[1]!.resolve('older'));
    expect(view(seen.current)).toEqual({ data: 'first', loading: true, failed: false });
    await answerWith(() => calls[2]!.resolve('newest'));
    expect(view(seen.current)).toEqual({ data: 'newest', loading: false, failed: false });
  });

  it('drops the answer of a load superseded by a reload, also a failure', async () => {
    const { calls, loader } = deferred();
    const { seen, show } = loaderHook();
    await show({ api: api('a'), loader, k: 1 });
    await act(() => seen.current!.reload());
    await answerWith(() => calls[1]!.resolve('fresh'));
    await answerWith(() => calls[0]!.reject(new Error('old failure')));
    expect(view(seen.current)).toEqual({ data: 'fresh', loading: false, failed: false });
  });

  it('loads nothing without a client and shows nothing of a client that is gone', async () => {
    const { calls, loader } = deferred();
    const { seen, show } = loaderHook();
    await show({ api: null, loader, k: 1 });
    expect(calls).toHaveLength(0);
    const a = api('a');
    await show({ api: a, loader, k: 1 });
    await answerWith(() => calls[0]!.resolve('account A'));
    await show({ api: null, loader, k: 1 });
    expect(calls).toHaveLength(1);
    expect(seen.current?.data).toBeUndefined();
    await show({ api: api('b'), loader, k: 1 });
    expect(seen.current?.data).toBeUndefined();
    await answerWith(() => calls[1]!.resolve('account B'));
    expect(seen.current?.data).toBe('account B');
  });

  it('calls the latest loader, yet starts no load for a new loader alone', async () => {
    const first = deferred();
    const second = deferred();
    const { seen, show } = loaderHook();
    const a = api('a');
    await show({ api: a, loader: first.loader, k: 1 });
    await show({ api: a, loader: second.loader, k: 1 });
    expect(second.calls).toHaveLength(0);
    await act(() => seen.current!.reload());
    expect(first.calls).toHaveLength(1);
    expect(second.calls).toHaveLength(1);
  });

  it('drops an answer that arrives after the component has gone', async () => {
    const { calls, loader } = deferred();
    const { show } = loaderHook();
    await show({ api: api('a'), loader, k: 1 });
    await act(() => render(null, container));
    await expect(answerWith(() => calls[0]!.resolve('late'))).resolves.toBeUndefined();
  });
});

describe('useLoader after a failed load', () => {
  const api = { name: 'a' } as unknown as ApiClient;
  type Props = { api: ApiClient | null; k: number };
  function failing() {
    const calls: Array<{ resolve: (v: string) => void; reject: (e: unknown) => void }> = [];
    const loader = () => new Promise<string>((resolve, reject) => calls.push({ resolve, reject }));
    const { seen, show } = probe((p: Props) => useLoader(p.api, loader, p.k));
    const fail = (i: number) => answerWith(() => calls[i]!.reject(new Error('down')));
    return { calls, seen, show, fail };
  }

  it('tries again after a wait that doubles with each failure in a row, up to its cap', async () => {
    const { calls, show, fail } = failing();
    await show({ api, k: 1 });
    const waits: number[] = [];
    for (let i = 0; waits.length < 6; i++) {
      await fail(i);
      let waited = 0;
      while (calls.length === i + 1 && waited <= loadRetryMaxMs) {
        await advance(500);
        waited += 500;
      }
      waits.push(waited);
    }
    expect(waits).toEqual([loadRetryFirstMs, 2 * loadRetryFirstMs, 4 * loadRetryFirstMs, 8 * loadRetryFirstMs, loadRetryMaxMs, loadRetryMaxMs]);
  });

  it('shows the answer of a retry and stops trying, then counts a later failure afresh', async () => {
    const { calls, seen, show, fail } = failing();
    await show({ api, k: 1 });
    await fail(0);
    await advance(loadRetryFirstMs);
    await fail(1);
    await advance(2 * loadRetryFirstMs);
    await answerWith(() => calls[2]!.resolve('back'));
    expect([seen.current?.data, seen.current?.failed]).toEqual(['back', false]);
    await advance(loadRetryMaxMs);
    expect(calls).toHaveLength(3);
    await act(() => seen.current!.reload());
    await fail(3);
    await advance(loadRetryFirstMs);
    expect(calls).toHaveLength(5);
  });

  it.each([
    ['the loader goes', () => act(() => render(null, container))],
    ['the client goes', (show: (p: Props) => Promise<void>) => show({ api: null, k: 1 })],
  ])('stops trying when %s', async (_case, leave) => {
    const { calls, show, fail } = failing();
    await show({ api, k: 1 });
    await fail(0);
    await leave(show);
    await advance(loadRetryMaxMs);
    expect(calls).toHaveLength(1);
  });

  it('in a hidden window waits to be shown again before it tries', async () => {
    let visibility: DocumentVisibilityState = 'hidden';
    const owned = Object.getOwnPropertyDescriptor(document, 'visibilityState');
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
    try {
      const { calls, show, fail } = failing();
      await show({ api, k: 1 });
      await fail(0);
      await advance(4 * loadRetryMaxMs);
      expect(calls).toHaveLength(1);
      visibility = 'visible';
      await act(() => {
        document.dispatchEvent(new Event('visibilitychange'));
      });
      expect(calls).toHaveLength(2);
    } finally {
      if (owned) Object.defineProperty(document, 'visibilityState', owned);
      else delete (document as { visibilityState?: unknown }).visibilityState;
    }
  });

  it('loads a new key at once in place of the pending retry, and drops the retry’s late answer', async () => {
    const { calls, seen, show, fail } = failing();
    await show({ api, k: 1 });
    await fail(0);
    await advance(loadRetryFirstMs);
    expect(calls).toHaveLength(2);
    await show({ api, k: 2 });
    expect(calls).toHaveLength(3);
    await answerWith(() => calls[2]!.resolve('new key'));
    await answerWith(() => calls[1]!.resolve('retry of the old key'));
    await advance(loadRetryMaxMs);
    expect([calls.length, seen.current?.data]).toEqual([3, 'new key']);
  });
});

describe('useDebounced', () => {
  it('gives the first value at once and a new one only after it stayed for the delay', async () => {
    const { seen, show } = probe((p: { v: string }) => useDebounced(p.v, 250));
    await show({ v: 'a' });
    expect(seen.current).toBe('a');
    await show({ v: 'b' });
    await advance(200);
    await show({ v: 'c' });
    await advance(200);
    expect(seen.current).toBe('a');
    await advance(50);
    expect(seen.current).toBe('c');
  });
});
