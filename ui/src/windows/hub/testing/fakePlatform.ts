// A hub platform for tests: an in-memory store, a scripted server behind `fetch`, sockets that
// the test opens and closes, and every desktop surface as a recorded function.
import { vi } from 'vitest';
import type { FetchInit } from '../../../shared/api';
import type { Socket, SocketHandlers } from '../../../shared/bridge/desktopBridge';
import type { CaptureResponse, User, UserSettings } from '../../../shared/contract';
import { AT, ID } from '../../../shared/contract/testRecords';
import type { KvStore } from '../../../shared/storage';
import type { TrayHub } from '../tray';
import type { HubPlatform, TrayUpdater } from '../hubPlatform';

export const SERVER = 'https://server.test';
export const TOKEN = 'device-token-0123456789';

export function sampleUser(over: Partial<User> = {}): User {
  return { id: ID.user, email: 'a@b.test', name: null, locale: 'he', plan: 'free', emailVerified: true, createdAt: AT, ...over };
}

export function sampleSettings(over: Partial<UserSettings> = {}): UserSettings {
  return {
    timezone: 'Asia/Jerusalem',
    locale: 'he',
    quietHoursStart: '22:00',
    quietHoursEnd: '07:00',
    morningCheckinAt: '08:00',
    eveningCheckinAt: '20:00',
    weeklyReviewDay: 0,
    weeklyReviewAt: '10:00',
    proactiveBudgetPerDay: 3,
    importantExpireAfterMin: 60,
    criticalExpireAfterMin: 120,
    callFromLevel: 'critical',
    callAfterMin: 10,
    snoozeShortMin: 20,
    escalationPhone: null,
    jobDailyGoal: 0,
    projectNudgeAfterDays: 3,
    hyperfocusBreakAfterMin: 90,
    preferences: {},
    updatedAt: AT,
    ...over,
  };
}

export function sampleCaptureResponse(reply = 'Added to your inbox'): CaptureResponse {
  return { captureId: ID.task, status: 'processed', created: [], reply, groupId: null };
}

export type Request = { method: string; path: string; headers: Record<string, string>; body: unknown };

/** An answer: a JSON value with status 200, an error status, no answer at all, or one held back. */
export type Reply =
  | { status: number; body?: unknown }
  | { network: true }
  | { wait: Promise<Reply> }
  | { json: unknown };

export const ok = (json: unknown): Reply => ({ json });
export const status = (code: number, body?: unknown): Reply => ({ status: code, body });
export const offline: Reply = { network: true };

/** A standing answer: one reply, or one chosen for each request. */
export type Answerer = Reply | ((request: Request) => Reply);

/** The server behind `fetch`: answers by "METHOD /path", scripted per test, logged in order. */
export class FakeRest {
  readonly requests: Request[] = [];
  private readonly scripted = new Map<string, Reply[]>();
  private readonly standing = new Map<string, Answerer>();

  constructor() {
    this.always('GET /me', ok(sampleUser()));
    this.always('GET /settings', ok(sampleSettings()));
    this.always('POST /devices/heartbeat', status(204));
    this.always('POST /auth/sign-out', status(204));
    this.always('POST /capture', ok(sampleCaptureResponse()));
  }

  /** The answer to every later request of this route. */
  always(route: string, reply: Answerer): void {
    this.standing.set(route, reply);
  }

  /** The answer to the next request of this route only; queued answers go first, in order. */
  once(route: string, reply: Reply): void {
    this.scripted.set(route, [...(this.scripted.get(route) ?? []), reply]);
  }

  /** Holds the next answer of this route back until the test releases it. */
  hold(route: string): { release: (reply: Reply) => void } {
    let release!: (reply: Reply) => void;
    this.once(route, { wait: new Promise<Reply>((r) => (release = r)) });
    return { release };
  }

  of(route: string): Request[] {
    return this.requests.filter((r) => `${r.method} ${r.path}` === route);
  }

  readonly fetch = async (url: string, init: FetchInit) => {
    // Any address of the server: a sign-in may have typed it another way.
    const path = url.replace(/^[a-z]+:\/\/[^/]+\/api\/v1/, '');
    const body: unknown = init.body === undefined ? undefined : JSON.parse(init.body);
    const request: Request = { method: init.method, path, headers: { ...init.headers }, body };
    this.requests.push(request);
    const route = `${init.method} ${path}`;
    const standing = this.standing.get(route);
    let reply =
      this.scripted.get(route)?.shift() ??
      (typeof standing === 'function' ? standing(request) : standing) ??
      status(404, { error: { code: 'not_found', message: 'no route' } });
    while ('wait' in reply) reply = await reply.wait;
    if ('network' in reply) throw new TypeError('connection refused');
    const answer = 'json' in reply ? { status: 200, body: reply.json } : reply;
    const text = answer.body === undefined ? '' : typeof answer.body === 'string' ? answer.body : JSON.stringify(answer.body);
    return { status: answer.status, text: async () => text };
  };
}

export type FakeSocket = Socket & { sent: string[]; closed: boolean; handlers: SocketHandlers; url: string; headers: Record<string, string> };

/** Websocket connects that wait for the test: `accept` opens the oldest pending one. */
export class FakeSockets {
  readonly attempts: { url: string; headers: Record<string, string>; handlers: SocketHandlers; settle: (ok: boolean) => void }[] = [];
  readonly sockets: FakeSocket[] = [];
  private pending: typeof this.attempts = [];

  readonly connect = (url: string, headers: Record<string, string>, handlers: SocketHandlers): Promise<Socket> =>
    new Promise<Socket>((resolve, reject) => {
      const attempt = {
        url,
        headers,
        handlers,
        settle: (ok: boolean) => {
          if (!ok) return reject(new Error('WS connect failed'));
          const socket: FakeSocket = {
            url,
            headers,
            handlers,
            sent: [],
            closed: false,
            send: async (text) => void socket.sent.push(text),
            close: async () => void (socket.closed = true),
          };
          this.sockets.push(socket);
          resolve(socket);
        },
      };
      this.attempts.push(attempt);
      this.pending.push(attempt);
    });

  /** Opens the oldest connect under way (or fails it). */
  accept(ok = true): void {
    const attempt = this.pending.shift();
    if (!attempt) throw new Error('no connect under way');
    attempt.settle(ok);
  }

  /** Opens every connect under way, also those the openings lead to. */
  async acceptAll(settle: () => Promise<unknown>): Promise<void> {
    await settle();
    while (this.pending.length > 0) {
      this.accept();
      await settle();
    }
  }

  /** Sockets the hub holds and has not closed. */
  open(): FakeSocket[] {
    return this.sockets.filter((s) => !s.closed);
  }

  last(): FakeSocket {
    const socket = this.sockets.at(-1);
    if (!socket) throw new Error('no socket');
    return socket;
  }
}

export function memoryKv(initial: Record<string, string> = {}): KvStore & { data: Map<string, string> } {
  const data = new Map(Object.entries(initial));
  return {
    data,
    get: (key) => data.get(key) ?? null,
    set: (key, value) => void data.set(key, value),
    remove: (key) => void data.delete(key),
  };
}

export type FakePlatformOptions = {
  stored?: Record<string, string>;
  /** The store itself, when it outlives this hub (a restart). */
  kv?: ReturnType<typeof memoryKv>;
  token?: string | null;
};

export function fakePlatform(options: FakePlatformOptions = {}) {
  // As a sign-in leaves it: the server address and the device id of its answer.
  const kv = options.kv ?? memoryKv(options.stored ?? { serverUrl: SERVER, deviceId: ID.device });
  const rest = new FakeRest();
  const sockets = new FakeSockets();
  let keys = 0;
  /** Desktop steps in the order they were asked for. */
  const steps: string[] = [];
  const step =
    (name: string) =>
    async (...args: unknown[]) =>
      void steps.push(args.length ? `${name} ${JSON.stringify(args[0])}` : name);
  const platform = {
    clock: { now: () => new Date() },
    kv,
    fetch: rest.fetch,
    connectSocket: sockets.connect,
    tokenGet: vi.fn(async () => (options.token === undefined ? TOKEN : options.token)),
    tokenDelete: vi.fn(async () => void steps.push('tokenDelete')),
    idleSeconds: vi.fn(async (): Promise<number | null> => 0),
    newKey: () => `00000000-0000-4000-8000-${String(++keys).padStart(12, '0')}`,
    notify: vi.fn(step('notify')),
    showAlert: vi.fn(step('showAlert')),
    hideAlert: vi.fn(step('hideAlert')),
    setClickThrough: vi.fn(step('setClickThrough')),
    openMain: vi.fn(step('openMain')),
    syncWidgets: vi.fn(async () => void steps.push('syncWidgets')),
    createTray: vi.fn(async (_hub: TrayHub): Promise<TrayUpdater> => () => undefined),
  } satisfies HubPlatform;
  return { platform, kv, rest, sockets, steps };
}
