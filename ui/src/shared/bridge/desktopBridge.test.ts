import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiClient } from '../api/client';
import { createDesktopBridge } from './desktopBridge';
import { deferred, fakePort } from './testPort';

afterEach(() => {
  vi.useRealTimers();
});

describe('commands', () => {
  it.each([
    ['tokenStore.get', (b: ReturnType<typeof createDesktopBridge>) => b.tokenStore.get(), 'token_get', {}],
    ['tokenStore.set', (b: ReturnType<typeof createDesktopBridge>) => b.tokenStore.set('tok'), 'token_set', { token: 'tok' }],
    ['tokenStore.delete', (b: ReturnType<typeof createDesktopBridge>) => b.tokenStore.delete(), 'token_delete', {}],
    ['openWindow', (b: ReturnType<typeof createDesktopBridge>) => b.openWindow('main'), 'open_window', { label: 'main' }],
    ['openUrl', (b: ReturnType<typeof createDesktopBridge>) => b.openUrl('https://x.test'), 'open_url', { url: 'https://x.test' }],
    ['quitApp', (b: ReturnType<typeof createDesktopBridge>) => b.quitApp(), 'quit', {}],
    ['idleSeconds', (b: ReturnType<typeof createDesktopBridge>) => b.idleSeconds(), 'idle_seconds', {}],
  ])('%s calls %s', async (_, call, command, args) => {
    const fake = fakePort();
    await call(createDesktopBridge(fake.port));
    expect(fake.calls).toEqual([{ command, args }]);
  });

  it('passes the stored token and a command error through unchanged', async () => {
    const fake = fakePort({
      token_get: () => 'secret-token',
      open_url: () => Promise.reject('only http(s) and mailto URLs can be opened'),
    });
    const bridge = createDesktopBridge(fake.port);
    expect(await bridge.tokenStore.get()).toBe('secret-token');
    await expect(bridge.openUrl('ftp://x')).rejects.toBe('only http(s) and mailto URLs can be opened');
  });
});

describe('fetch', () => {
  const head = { status: 201, statusText: 'Created', url: 'http://s/x', headers: [['content-type', 'application/json']], rid: 8 };

  it('prepares, sends and reads through the HTTP client with a 5000 ms connect limit', async () => {
    const fake = fakePort({
      'host:http|fetch': () => 7,
      'host:http|fetch_send': () => head,
      'host:http|fetch_read_body': () => '{"a":1}',
    });
    const response = await createDesktopBridge(fake.port).fetch('http://s/x', {
      method: 'POST',
      headers: { Authorization: 'Bearer t', 'Content-Type': 'application/json' },
      body: '{}',
    });
    expect(response).toMatchObject({ status: 201, statusText: 'Created', ok: true, url: 'http://s/x' });
    expect(response.headers.get('Content-Type')).toBe('application/json');
    expect(await response.text()).toBe('{"a":1}');
    expect(fake.calls).toEqual([
      {
        command: 'host:http|fetch',
        args: {
          clientConfig: {
            method: 'POST',
            url: 'http://s/x',
            headers: [
              ['Authorization', 'Bearer t'],
              ['Content-Type', 'application/json'],
            ],
            data: '{}',
            connectTimeout: 5000,
          },
        },
      },
      { command: 'host:http|fetch_send', args: { rid: 7 } },
      { command: 'host:http|fetch_read_body', args: { rid: 8 } },
    ]);
  });

  it('sends null data without a body and reports a non-2xx status as not ok', async () => {
    const fake = fakePort({ 'host:http|fetch': () => 1, 'host:http|fetch_send': () => ({ ...head, status: 404 }) });
    const response = await createDesktopBridge(fake.port).fetch('http://s/x', { method: 'GET' });
    expect(response.ok).toBe(false);
    expect((fake.calls[0]?.args['clientConfig'] as { data: unknown }).data).toBeNull();
  });

  it('fails with the transport text when sending fails', async () => {
    const fake = fakePort({ 'host:http|fetch': () => 1, 'host:http|fetch_send': () => Promise.reject('connection refused') });
    await expect(createDesktopBridge(fake.port).fetch('http://s', { method: 'GET' })).rejects.toBe('connection refused');
  });

  describe('time limits', () => {
    beforeEach(() => {
      vi.useFakeTimers();
    });

    it('cancels at the host and fails after 15000 ms without a caller signal', async () => {
      const never = deferred<never>();
      const fake = fakePort({ 'host:http|fetch': () => 3, 'host:http|fetch_send': () => never.promise });
      const result = createDesktopBridge(fake.port).fetch('http://s', { method: 'GET' }).catch((e: unknown) => e);
      await vi.advanceTimersByTimeAsync(14999);
      expect(fake.calls.map((c) => c.command)).not.toContain('host:http|fetch_cancel');
      await vi.advanceTimersByTimeAsync(1);
      expect(String(await result)).toContain('15000');
      expect(fake.calls.at(-1)).toEqual({ command: 'host:http|fetch_cancel', args: { rid: 3 } });
    });

    it('uses the caller signal in place of the 15000 ms limit', async () => {
      const answer = deferred<typeof head>();
      const fake = fakePort({ 'host:http|fetch': () => 3, 'host:http|fetch_send': () => answer.promise });
      const controller = new AbortController();
      const result = createDesktopBridge(fake.port).fetch('http://s', { method: 'POST', signal: controller.signal });
      await vi.advanceTimersByTimeAsync(60000);
      answer.resolve(head);
      expect((await result).status).toBe(201);
      expect(fake.calls.map((c) => c.command)).not.toContain('host:http|fetch_cancel');
    });

    it('cancels a request aborted while the host prepares it, once its id arrives, and never sends it', async () => {
      const prepared = deferred<number>();
      const fake = fakePort({ 'host:http|fetch': () => prepared.promise });
      const controller = new AbortController();
      const result = createDesktopBridge(fake.port).fetch('http://s', { method: 'GET', signal: controller.signal }).catch((e: unknown) => e);
      controller.abort(new Error('gave up'));
      expect(await result).toEqual(new Error('gave up'));
      expect(fake.calls.map((c) => c.command)).toEqual(['host:http|fetch']);
      prepared.resolve(4);
      await vi.advanceTimersByTimeAsync(0);
      expect(fake.calls.map((c) => c.command)).toEqual(['host:http|fetch', 'host:http|fetch_cancel']);
      expect(fake.calls.at(-1)).toEqual({ command: 'host:http|fetch_cancel', args: { rid: 4 } });
    });

    it('sends nothing for a signal that fired before the call', async () => {
      const fake = fakePort({ 'host:http|fetch': () => 4 });
      const controller = new AbortController();
      controller.abort(new Error('gave up'));
      await expect(createDesktopBridge(fake.port).fetch('http://s', { method: 'GET', signal: controller.signal })).rejects.toEqual(new Error('gave up'));
      await vi.advanceTimersByTimeAsync(0);
      expect(fake.calls).toEqual([]);
    });

    it('fails the body read when the signal fires while reading', async () => {
      const body = deferred<string>();
      const fake = fakePort({
        'host:http|fetch': () => 3,
        'host:http|fetch_send': () => head,
        'host:http|fetch_read_body': () => body.promise,
      });
      const controller = new AbortController();
      const response = await createDesktopBridge(fake.port).fetch('http://s', { method: 'GET', signal: controller.signal });
      const reading = response.text().catch((e: unknown) => e);
      controller.abort(new Error('gave up'));
      expect(await reading).toEqual(new Error('gave up'));
      expect(fake.calls.at(-1)).toEqual({ command: 'host:http|fetch_cancel_body', args: { rid: 8 } });
    });

    it('stops its own timer once the body is read', async () => {
      const fake = fakePort({ 'host:http|fetch': () => 3, 'host:http|fetch_send': () => head, 'host:http|fetch_read_body': () => '' });
      const response = await createDesktopBridge(fake.port).fetch('http://s', { method: 'GET' });
      await response.text();
      expect(vi.getTimerCount()).toBe(0);
    });
  });
});

describe('connectSocket', () => {
  const WS_EVENT = 'websocket:message';

  beforeEach(() => {
    vi.useFakeTimers();
  });

  function connected(id = 4) {
    const fake = fakePort({ 'host:websocket|connect': () => id });
    const onText = vi.fn();
    const onClose = vi.fn();
    const bridge = createDesktopBridge(fake.port);
    return { fake, onText, onClose, connect: () => bridge.connectSocket('ws://s/api/v1/ws', { Authorization: 'Bearer t' }, { onText, onClose }) };
  }

  it('connects with the handshake headers and sorts frames', async () => {
    const { fake, onText, onClose, connect } = connected();
    await connect();
    expect(fake.calls[0]).toEqual({
      command: 'host:websocket|connect',
      args: { url: 'ws://s/api/v1/ws', headers: { Authorization: 'Bearer t' } },
    });
    fake.emit(WS_EVENT, { id: 4, message: { type: 'Text', data: 'hello' } });
    fake.emit(WS_EVENT, { id: 4, message: { type: 'Binary', data: [1, 2] } });
    fake.emit(WS_EVENT, { id: 4, message: { type: 'Ping', data: [] } });
    fake.emit(WS_EVENT, { id: 4, message: { type: 'Pong', data: [] } });
    fake.emit(WS_EVENT, { id: 5, message: { type: 'Text', data: 'someone else' } });
    fake.emit('hub:state', { id: 4, message: { type: 'Text', data: 'not a socket' } });
    expect(onText.mock.calls).toEqual([['hello']]);
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    ['an error report', { type: 'Error', data: 'reset' }],
    ['a message without type', {}],
    ['no message', null],
  ])('calls onClose for %s, and keeps listening', async (_, message) => {
    const { fake, onText, onClose, connect } = connected();
    await connect();
    fake.emit(WS_EVENT, { id: 4, message });
    fake.emit(WS_EVENT, { id: 4, message: { type: 'Text', data: 'still here' } });
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onText).toHaveBeenCalledWith('still here');
  });

  it('calls onClose for a close frame and stops listening', async () => {
    const { fake, onClose, connect } = connected();
    await connect();
    fake.emit(WS_EVENT, { id: 4, message: { type: 'Close', data: { code: 1001, reason: 'going away' } } });
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(fake.listenerCount()).toBe(0);
  });

  it('keeps frames that arrive before the connect answer, in order', async () => {
    const answer = deferred<number>();
    const fake = fakePort({ 'host:websocket|connect': () => answer.promise });
    const onText = vi.fn();
    const pending = createDesktopBridge(fake.port).connectSocket('ws://s', {}, { onText, onClose: vi.fn() });
    await vi.advanceTimersByTimeAsync(0);
    fake.emit(WS_EVENT, { id: 9, message: { type: 'Text', data: 'first' } });
    fake.emit(WS_EVENT, { id: 2, message: { type: 'Text', data: 'other' } });
    answer.resolve(9);
    await pending;
    fake.emit(WS_EVENT, { id: 9, message: { type: 'Text', data: 'second' } });
    expect(onText.mock.calls).toEqual([['first'], ['second']]);
  });

  it('sends text frames and closes with 1000 "Disconnected by client"', async () => {
    const { fake, connect } = connected();
    const socket = await connect();
    await socket.send('{"type":"ping"}');
    await socket.close();
    expect(fake.calls.slice(1)).toEqual([
      { command: 'host:websocket|send', args: { id: 4, message: { type: 'Text', data: '{"type":"ping"}' } } },
      {
        command: 'host:websocket|send',
        args: { id: 4, message: { type: 'Close', data: { code: 1000, reason: 'Disconnected by client' } } },
      },
    ]);
  });

  it('fails with the host connect error and clears its timer', async () => {
    const fake = fakePort({ 'host:websocket|connect': () => Promise.reject('HTTP error: 401 Unauthorized') });
    const result = createDesktopBridge(fake.port).connectSocket('ws://s', {}, { onText: vi.fn(), onClose: vi.fn() });
    await expect(result).rejects.toBe('HTTP error: 401 Unauthorized');
    expect(vi.getTimerCount()).toBe(0);
    expect(fake.listenerCount()).toBe(0);
  });

  it('fails after 10000 ms with "WS connect timeout" and closes a late connection at once', async () => {
    const answer = deferred<number>();
    const fake = fakePort({ 'host:websocket|connect': () => answer.promise });
    const onText = vi.fn();
    const onClose = vi.fn();
    const result = createDesktopBridge(fake.port)
      .connectSocket('ws://s', {}, { onText, onClose })
      .catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(9999);
    expect(fake.calls).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(await result).toEqual(new Error('WS connect timeout'));
    answer.resolve(6);
    await vi.advanceTimersByTimeAsync(0);
    expect(fake.calls.at(-1)).toEqual({
      command: 'host:websocket|send',
      args: { id: 6, message: { type: 'Close', data: { code: 1000, reason: 'Disconnected by client' } } },
    });
    fake.emit(WS_EVENT, { id: 6, message: { type: 'Text', data: 'late' } });
    expect(onText).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
  });

  it('ignores a failure to close the late connection', async () => {
    const answer = deferred<number>();
    const fake = fakePort({
      'host:websocket|connect': () => answer.promise,
      'host:websocket|send': () => Promise.reject('already closed'),
    });
    const result = createDesktopBridge(fake.port).connectSocket('ws://s', {}, { onText: vi.fn(), onClose: vi.fn() });
    const failure = result.catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(10000);
    answer.resolve(6);
    await vi.advanceTimersByTimeAsync(0);
    expect(await failure).toEqual(new Error('WS connect timeout'));
  });
});

describe('the REST client over the bridge', () => {
  it('carries a request and its answer through the host commands', async () => {
    const fake = fakePort({
      'host:http|fetch': () => 1,
      'host:http|fetch_send': () => ({ status: 200, statusText: 'OK', url: '', headers: [], rid: 2 }),
      'host:http|fetch_read_body': () => '{"until":null,"extra":1}',
    });
    const api = new ApiClient('http://s', 'tok', createDesktopBridge(fake.port).fetch);
    expect(await api.quiet(0)).toEqual({ until: null });
    expect(fake.calls[0]?.args['clientConfig']).toEqual({
      method: 'POST',
      url: 'http://s/api/v1/quiet',
      headers: [
        ['Authorization', 'Bearer tok'],
        ['Content-Type', 'application/json'],
      ],
      data: '{"minutes":0}',
      connectTimeout: 5000,
    });
  });
});
