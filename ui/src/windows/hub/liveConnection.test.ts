import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Socket, SocketHandlers } from '../../shared/bridge/desktopBridge';
import { parseLiveMessage } from '../../shared/contract';
import { sampleNowNext } from '../../shared/contract/testRecords';
import { clock } from '../../shared/hooks/clock';
import { liveConnection } from './liveConnection';

const START = Date.parse('2024-03-01T10:00:00.000Z');
const GREETING = JSON.stringify({ type: 'now_next.updated', payload: sampleNowNext(), at: '2024-03-01T10:00:00Z' });

/** The far end of one connection: what the client sent, and the frames the server sends. */
class FakeSocket implements Socket {
  sent: string[] = [];
  closed = 0;
  /** How the next sends end; they succeed unless a test says otherwise. */
  sendResult: () => Promise<unknown> = async () => undefined;
  constructor(private readonly handlers: SocketHandlers) {}
  send = (text: string) => {
    this.sent.push(text);
    return this.sendResult();
  };
  close = async () => {
    this.closed++;
  };
  text(text: string) {
    this.handlers.onText(text);
  }
  closingFrame() {
    this.handlers.onClose();
  }
}

type Attempt = {
  at: number;
  url: string;
  headers: Record<string, string>;
  handlers: SocketHandlers;
  accept(): FakeSocket;
  refuse(): void;
};

/** How each connect ends by itself: made, refused, or left to the test. */
type Mode = 'accept' | 'refuse' | 'manual';

function setup(mode: Mode) {
  const attempts: Attempt[] = [];
  const sockets: FakeSocket[] = [];
  const log: string[] = [];
  const connect = (url: string, headers: Record<string, string>, handlers: SocketHandlers) =>
    new Promise<Socket>((resolve, reject) => {
      const attempt: Attempt = {
        at: Date.now() - START,
        url,
        headers,
        handlers,
        accept() {
          const socket = new FakeSocket(handlers);
          sockets.push(socket);
          resolve(socket);
          return socket;
        },
        refuse: () => reject(new Error('WS connect timeout')),
      };
      attempts.push(attempt);
      if (mode === 'accept') attempt.accept();
      if (mode === 'refuse') attempt.refuse();
    });
  const connection = liveConnection({
    url: 'wss://server.test/api/v1/ws',
    token: 'secret',
    connect,
    parse: parseLiveMessage,
    clock,
    onEvent: (event) => log.push(`event ${event.type}`),
    onStatus: (up) => log.push(up ? 'up' : 'down'),
  });
  return { connection, attempts, sockets, log, times: () => attempts.map((a) => a.at) };
}

const advance = (ms: number) => vi.advanceTimersByTimeAsync(ms);

function deferred() {
  let fail: () => void = () => undefined;
  const promise = new Promise<unknown>((_, reject) => (fail = () => reject(new Error('send failed'))));
  return { promise, fail };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(START);
});
afterEach(() => vi.useRealTimers());

describe('liveConnection retries', () => {
  it('retries a connect that keeps failing after 1, 2, 4, 8, 16, then 30 s, never reporting a status', async () => {
    const { connection, times, log } = setup('refuse');
    connection.start();
    await advance(150000);
    expect(times()).toEqual([0, 1000, 3000, 7000, 15000, 31000, 61000, 91000, 121000]);
    expect(log).toEqual([]);
  });

  it('counts each delay from the end of a slow attempt', async () => {
    const { connection, attempts, times } = setup('manual');
    connection.start();
    for (let i = 0; i < 3; i++) {
      await advance(10000);
      attempts[i]?.refuse();
      await advance(2 ** i * 1000);
    }
    expect(times()).toEqual([0, 11000, 23000, 37000]);
  });

  it('connects with the token, and after losing an up connection reports it and retries after 1 s', async () => {
    const { connection, attempts, sockets, log } = setup('accept');
    connection.start();
    await advance(0);
    expect(attempts[0]).toMatchObject({ url: 'wss://server.test/api/v1/ws', headers: { Authorization: 'Bearer secret' } });
    sockets[0]?.closingFrame();
    await advance(999);
    expect(attempts).toHaveLength(1);
    await advance(1);
    expect(attempts).toHaveLength(2);
    expect(log).toEqual(['up', 'down', 'up']);
  });

  it('starts the ladder again after a successful connect', async () => {
    const { connection, attempts, times } = setup('manual');
    connection.start();
    attempts[0]?.refuse();
    await advance(1000);
    attempts[1]?.refuse();
    await advance(2000);
    const made = attempts[2]?.accept();
    await advance(0);
    made?.closingFrame();
    await advance(1000);
    expect(times()).toEqual([0, 1000, 3000, 4000]);
  });
});

describe('liveConnection keep-alive', () => {
  it('pings every 25 s and drops a channel silent for more than 60 s at the next tick', async () => {
    const { connection, sockets, attempts, log } = setup('accept');
    connection.start();
    await advance(74999);
    expect(sockets[0]?.sent).toEqual(['{"type":"ping"}', '{"type":"ping"}']);
    expect(log).toEqual(['up']);
    await advance(1);
    expect(log).toEqual(['up', 'down']);
    expect(sockets[0]?.closed).toBe(1);
    await advance(1000);
    expect(attempts).toHaveLength(2);
  });

  it('keeps a channel whose server sends a text frame, even an unreadable one, within every 60 s', async () => {
    const { connection, sockets, log } = setup('accept');
    connection.start();
    for (let t = 0; t < 10; t++) {
      await advance(59000);
      sockets[0]?.text(t % 2 ? 'not json' : '{"type":"unknown","payload":{},"at":"2024-03-01T10:00:00Z"}');
    }
    expect(log).toEqual(['up']);
  });

  it('hands on each live event, after the status of the connection it came on', async () => {
    const { connection, attempts, log } = setup('manual');
    connection.start();
    attempts[0]?.handlers.onText(GREETING);
    expect(log).toEqual([]);
    attempts[0]?.accept().text(GREETING);
    await advance(0);
    expect(log).toEqual(['up', 'event now_next.updated', 'event now_next.updated']);
  });

  it('takes a closing frame and a failed ping on one socket as one loss', async () => {
    const { connection, sockets, attempts, log } = setup('accept');
    connection.start();
    await advance(0);
    const ping = deferred();
    const first = sockets[0];
    if (first) first.sendResult = () => ping.promise;
    await advance(25000);
    first?.closingFrame();
    ping.fail();
    await advance(30000);
    expect(log).toEqual(['up', 'down', 'up']);
    expect(attempts).toHaveLength(2);
  });

  it.each<[string, (old: FakeSocket, fail: () => void) => void]>([
    ['its ping failing', (_old, fail) => fail()],
    ['a closing frame', (old) => old.closingFrame()],
    ['a text frame', (old) => old.text(GREETING)],
  ])('after a reconnect, ignores the old socket: %s', async (_case, act) => {
    const { connection, sockets, attempts, log } = setup('accept');
    connection.start();
    await advance(0);
    const ping = deferred();
    const old = sockets[0];
    if (old) old.sendResult = () => ping.promise;
    await advance(25000);
    connection.reconnectNow();
    await advance(0);
    if (old) act(old, ping.fail);
    await advance(0);
    expect(log).toEqual(['up', 'down', 'up']);
    expect(sockets[1]?.closed).toBe(0);
    await advance(40000);
    expect(attempts).toHaveLength(2);
  });
});

describe('liveConnection stop and reconnect', () => {
  it('closes a socket that arrives after stop, and reports nothing', async () => {
    const { connection, attempts, log } = setup('manual');
    connection.start();
    connection.stop();
    const late = attempts[0]?.accept();
    await advance(120000);
    expect(late?.closed).toBe(1);
    expect(attempts).toHaveLength(1);
    expect(log).toEqual([]);
  });

  it('does not retry a connect that fails after stop', async () => {
    const { connection, attempts } = setup('manual');
    connection.start();
    connection.stop();
    attempts[0]?.refuse();
    await advance(120000);
    expect(attempts).toHaveLength(1);
  });

  it('stops an up connection without reporting it', async () => {
    const { connection, sockets, attempts, log } = setup('accept');
    connection.start();
    await advance(0);
    connection.stop();
    await advance(120000);
    expect(sockets[0]?.closed).toBe(1);
    expect(sockets[0]?.sent).toEqual([]);
    expect(attempts).toHaveLength(1);
    expect(log).toEqual(['up']);
  });

  it('reconnects at once from a pending retry, with the ladder reset', async () => {
    const { connection, times } = setup('refuse');
    connection.start();
    await advance(7000);
    connection.reconnectNow();
    await advance(1000);
    expect(times()).toEqual([0, 1000, 3000, 7000, 7000, 8000]);
  });

  it('drops an up connection on reconnect, reports it and opens a new one', async () => {
    const { connection, sockets, log } = setup('accept');
    connection.start();
    await advance(0);
    connection.reconnectNow();
    await advance(0);
    expect(sockets[0]?.closed).toBe(1);
    expect(log).toEqual(['up', 'down', 'up']);
  });

  it('does nothing on reconnect after stop', async () => {
    const { connection, attempts } = setup('refuse');
    connection.start();
    connection.stop();
    connection.reconnectNow();
    await advance(60000);
    expect(attempts).toHaveLength(1);
  });
});
