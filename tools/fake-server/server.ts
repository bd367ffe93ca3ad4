// The fake server: the REST operations under /api/v1, the live channel at /api/v1/ws, the test
// controls under /__control/ and the stand-in pages of the calendar provider and the Telegram bot.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { Duplex } from 'node:stream';
import { iso } from './account';
import { handleControl, newControlState, redact, takeFailure, type ControlState, type Failure } from './control';
import { seedDemo } from './demo';
import { compilePath, envelope, HttpError, matchPath, sendJson, type Reply } from './http';
import { LiveHub } from './live';
import { operationName, routes, type Context, type Route } from './operations';
import { newSchedulerState, tick } from './scheduler';
import { standInPage, standInPaths } from './standIns';
import { Store, type Session } from './store';
import { createSocketServer } from './wsModule';

export const API_BASE = '/api/v1';
const LIVE_PATH = `${API_BASE}/ws`;
const CONTROL_PREFIX = '/__control/';
const MAX_BODY_BYTES = 1 << 20;

export type FakeServerOptions = {
  port?: number;
  /** Seed the demo account and its day. */
  demo?: boolean;
  /** Milliseconds between clock steps (reminders, focus ticks); 0 turns the clock off. */
  tickMs?: number;
  /** One line per request: method, path and status only. */
  log?: (line: string) => void;
};

export type FakeServer = {
  url: string;
  port: number;
  store: Store;
  live: LiveHub;
  control: ControlState;
  close: () => Promise<void>;
};

const compiled = routes.map((route) => ({ route, pattern: compilePath(route.path) }));

function findRoute(method: string, path: string): { route: Route; params: Record<string, string> } | 'method' | null {
  let pathMatched = false;
  for (const { route, pattern } of compiled) {
    const params = matchPath(pattern, path);
    if (!params) continue;
    if (route.method === method) return { route, params };
    pathMatched = true;
  }
  return pathMatched ? 'method' : null;
}

function readBody(req: IncomingMessage): Promise<string> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    req.on('data', (chunk: Buffer) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(new HttpError(413, 'too_large', 'Body too large'));
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

function bearer(header: string | undefined): string | null {
  const match = /^Bearer (.+)$/.exec(header ?? '');
  return match?.[1] ?? null;
}

/** A request that must carry JSON says so in its content type and is not empty. */
function requireJsonBody(contentType: string | undefined, text: string): void {
  if (!/^application\/json\s*(;|$)/i.test(contentType ?? '')) {
    throw new HttpError(415, 'UNSUPPORTED_MEDIA_TYPE', 'Content-Type must be application/json');
  }
  if (text === '') throw new HttpError(422, 'VALIDATION', 'A JSON body is required');
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

function failureReply(failure: Failure): Reply | null {
  if (failure.status === undefined) return null;
  if (failure.body !== undefined) return { status: failure.status, body: failure.body };
  return { status: failure.status, body: envelope(failure.code ?? 'injected', failure.message ?? 'Injected failure') };
}

export async function startFakeServer(options: FakeServerOptions = {}): Promise<FakeServer> {
  const store = new Store();
  const control = newControlState();
  const now = () => Date.now() + control.clockOffsetMs;
  const live = new LiveHub(now);
  const scheduler = newSchedulerState();
  const log = options.log ?? (() => undefined);
  let origin = '';

  const reset = (demo: boolean) => {
    live.close(null, { code: 1012, reason: 'server reset' });
    store.clear();
    control.failures.length = 0;
    control.log.length = 0;
    control.outbox.length = 0;
    control.clockOffsetMs = 0;
    scheduler.lastSnapshotAt.clear();
    if (demo) seedDemo(store, now());
  };
  const runClock = () => {
    for (const account of store.accounts.values()) tick(account, now(), live, scheduler);
  };
  if (options.demo) seedDemo(store, now());

  async function handleApi(req: IncomingMessage, res: ServerResponse, url: URL): Promise<number> {
    const method = req.method ?? 'GET';
    const path = url.pathname.slice(API_BASE.length);
    const entry = {
      seq: control.log.length + 1,
      at: iso(now()),
      method,
      path: url.pathname,
      query: url.search,
      operation: null as string | null,
      status: 0,
      authorized: false,
      idempotencyKey: (req.headers['idempotency-key'] as string | undefined) ?? null,
      contentType: req.headers['content-type'] ?? null,
      body: null as unknown,
    };
    control.log.push(entry);
    const reply = await answerApi(req, res, method, path, url, entry);
    if (reply === 'dropped') return 0;
    entry.status = reply.status;
    sendJson(res, reply);
    return reply.status;
  }

  async function answerApi(
    req: IncomingMessage,
    res: ServerResponse,
    method: string,
    path: string,
    url: URL,
    entry: { operation: string | null; authorized: boolean; body: unknown },
  ): Promise<Reply | 'dropped'> {
    try {
      const text = await readBody(req);
      let body: unknown = undefined;
      if (text !== '') {
        try {
          body = JSON.parse(text);
        } catch {
          throw new HttpError(400, 'invalid_json', 'Body is not JSON');
        }
      }
      entry.body = redact(body ?? null);
      const found = findRoute(method, path);
      if (found === null) throw new HttpError(404, 'not_found', 'No such operation');
      if (found === 'method') throw new HttpError(405, 'method_not_allowed', 'Method not allowed');
      const operation = operationName(found.route, body);
      entry.operation = operation;

      const failure = takeFailure(control, operation);
      if (failure?.delayMs) await sleep(failure.delayMs);
      if (failure?.drop) {
        res.socket?.destroy();
        return 'dropped';
      }
      const injected = failure ? failureReply(failure) : null;
      if (injected) return injected;

      let session: Session | null = null;
      if (found.route.auth) {
        const token = bearer(req.headers.authorization);
        session = token ? store.sessionFor(token) : null;
        if (!session) throw new HttpError(401, 'unauthorized', 'Missing or invalid device token');
        entry.authorized = true;
      }
      if (found.route.body) requireJsonBody(req.headers['content-type'], text);
      const ctx: Context = {
        store,
        now: now(),
        origin,
        params: found.params,
        query: Object.fromEntries(url.searchParams),
        body: body ?? {},
        headers: { 'idempotency-key': req.headers['idempotency-key'] as string | undefined },
        account: session?.account as Context['account'],
        deviceId: session?.deviceId ?? '',
        changes: [],
        events: [],
        outbox: control.outbox,
      };
      const reply = found.route.handle(ctx);
      if (session && store.accounts.has(session.account.user.id)) {
        for (const event of ctx.events) live.sendTo(session.account.user.id, event);
        live.announce(session.account, ctx.changes);
      }
      return reply;
    } catch (e) {
      if (e instanceof HttpError) return { status: e.status, body: envelope(e.code, e.message, e.details) };
      return { status: 500, body: envelope('internal', 'Internal error') };
    }
  }

  async function handleControlRequest(req: IncomingMessage, url: URL): Promise<Reply> {
    try {
      const text = await readBody(req);
      const body: unknown = text === '' ? undefined : JSON.parse(text);
      return handleControl({ store, live, state: control, now, reset, tick: runClock }, req.method ?? 'GET', url.pathname, body);
    } catch (e) {
      if (e instanceof HttpError) return { status: e.status, body: envelope(e.code, e.message) };
      return { status: 400, body: envelope('invalid_request', String(e)) };
    }
  }

  async function serveStandIn(req: IncomingMessage, res: ServerResponse, url: URL): Promise<number> {
    const method = req.method ?? 'GET';
    const formBody = method === 'POST' ? await readBody(req).catch(() => '') : '';
    const { status, html } = standInPage(store, now(), method, url, formBody);
    res.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8' }).end(html);
    return status;
  }

  const server = createServer((req, res) => {
    const started = Date.now();
    const url = new URL(req.url ?? '/', origin || 'http://127.0.0.1');
    const done = (status: number) => log(`${req.method} ${url.pathname} ${status || 'dropped'} ${Date.now() - started}ms`);
    if (url.pathname.startsWith(CONTROL_PREFIX)) {
      void handleControlRequest(req, url).then((reply) => sendJson(res, reply));
    } else if ((standInPaths as readonly string[]).includes(url.pathname)) {
      void serveStandIn(req, res, url).then(done);
    } else if (url.pathname.startsWith(`${API_BASE}/`)) {
      void handleApi(req, res, url).then(done);
    } else {
      sendJson(res, { status: 404, body: envelope('not_found', 'Not found') });
      done(404);
    }
  });

  const sockets = createSocketServer();
  server.on('upgrade', (req: IncomingMessage, socket: Duplex, head: Buffer) => {
    void (async () => {
      const url = new URL(req.url ?? '/', origin);
      const refuse = (status: number, text: string) => {
        socket.end(`HTTP/1.1 ${status} ${text}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
        log(`GET ${url.pathname} ${status}`);
      };
      if (url.pathname !== LIVE_PATH) return refuse(404, 'Not Found');
      const failure = takeFailure(control, 'live');
      if (failure?.delayMs) await sleep(failure.delayMs);
      if (failure?.drop) return void socket.destroy();
      if (failure?.status !== undefined) return refuse(failure.status, 'Injected');
      const token = bearer(req.headers.authorization);
      const session = token ? store.sessionFor(token) : null;
      if (!session) return refuse(401, 'Unauthorized');
      sockets.handleUpgrade(req, socket, head, (ws) => {
        live.add(session.account, ws);
        log(`GET ${url.pathname} 101`);
      });
    })();
  });

  const clock = options.tickMs === 0 ? null : setInterval(runClock, options.tickMs ?? 1000);

  await new Promise<void>((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port ?? 0, '127.0.0.1', () => resolve());
  });
  const port = (server.address() as AddressInfo).port;
  origin = `http://127.0.0.1:${port}`;

  return {
    url: origin,
    port,
    store,
    live,
    control,
    close: () =>
      new Promise<void>((resolve) => {
        if (clock) clearInterval(clock);
        live.close(null, { terminate: true });
        sockets.close();
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
