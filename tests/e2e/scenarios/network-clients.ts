// The shell's HTTP and websocket clients as pages use them: requests and connections to a local
// server on 127.0.0.1, the connect limit against a port that never answers, cookies written to
// ".cookies" only by a regular exit, and websocket frames delivered to the connecting window.
import { execFile, spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer, type IncomingMessage, type Server } from 'node:http';
import { createServer as createHttpsServer } from 'node:https';
import { createRequire } from 'node:module';
import type { AddressInfo } from 'node:net';
import { join } from 'node:path';
import type { Duplex } from 'node:stream';
import { promisify } from 'node:util';
import type { DrivenApp, Label } from '../app';
import { scratch } from '../profile';
import type { Scenario, ScenarioContext } from '../runner';
import { check, checkEqual, waitFor } from '../wait';

// ----- a local server: plain HTTP plus websocket echo -----

type ServerSocket = {
  send(data: string | Buffer): void;
  close(code?: number, reason?: string): void;
  on(event: 'message', listener: (data: Buffer, isBinary: boolean) => void): void;
  on(event: 'close', listener: (code: number, reason: Buffer) => void): void;
};
type SocketServer = {
  handleUpgrade(req: IncomingMessage, socket: Duplex, head: Buffer, done: (ws: ServerSocket) => void): void;
  close(): void;
};
const ws = createRequire(join(__dirname, '../../../ui/package.json'))('ws') as {
  WebSocketServer: new (options: { noServer: true }) => SocketServer;
};

export type Seen = { method: string; url: string; headers: IncomingMessage['headers']; body: string };

export type LocalServer = {
  base: string;
  seen: Seen[];
  /** Requests whose connection closed before they were answered. */
  aborted: string[];
  upgrades: IncomingMessage['headers'][];
  /** The request target of each websocket handshake, as it came over the wire. */
  upgradeTargets: string[];
  closes: Array<{ code: number; reason: string }>;
};

const REPLY_BODY = Buffer.concat([Buffer.from('{"ok":true,"echo":"שלום"}'), Buffer.from([0xff])]);

/**
 * Answers every request, /slow… after 1.5 s; /redirect?to=URL redirects; /cookie sets a lasting
 * and a session cookie; websocket echo at /ws.
 */
export async function startLocalServer(ctx: ScenarioContext): Promise<LocalServer> {
  const state: LocalServer = { base: '', seen: [], aborted: [], upgrades: [], upgradeTargets: [], closes: [] };
  const server: Server = createServer((req, res) => {
    let body = '';
    req.setEncoding('utf8');
    req.on('data', (chunk: string) => (body += chunk));
    req.on('end', () => {
      state.seen.push({ method: req.method ?? '', url: req.url ?? '', headers: req.headers, body });
      const redirect = /^\/redirect\?to=(.*)$/.exec(req.url ?? '');
      if (redirect?.[1]) {
        res.writeHead(302, { Location: decodeURIComponent(redirect[1]) });
        res.end();
        return;
      }
      if (req.url === '/cookie') {
        res.setHeader('Set-Cookie', ['e2e_sid=abc123; Max-Age=3600; Path=/; HttpOnly; SameSite=Lax', 'e2e_session=1; Path=/']);
      }
      res.setHeader('X-Reply', 'yes');
      res.setHeader('Content-Type', 'application/json');
      const answer = () => {
        res.writeHead(201, 'Created');
        res.end(REPLY_BODY);
      };
      res.on('close', () => {
        if (!res.writableFinished) state.aborted.push(req.url ?? '');
      });
      if (req.url?.startsWith('/slow')) setTimeout(answer, 1500);
      else answer();
    });
  });
  const sockets = new ws.WebSocketServer({ noServer: true });
  server.on('upgrade', (req, socket, head) => {
    state.upgrades.push(req.headers);
    state.upgradeTargets.push(req.url ?? '');
    if (req.url !== '/ws') {
      socket.end('HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
      return;
    }
    sockets.handleUpgrade(req, socket, head, (socketToPage) => {
      socketToPage.on('message', (data, isBinary) => {
        if (isBinary) return;
        const text = data.toString('utf8');
        if (text === 'binary please') socketToPage.send(Buffer.from([1, 2, 3]));
        else if (text === 'close please') socketToPage.close(4000, 'server bye');
        else socketToPage.send(`echo:${text}`);
      });
      socketToPage.on('close', (code, reason) => state.closes.push({ code, reason: reason.toString('utf8') }));
    });
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  ctx.own({
    stop: () =>
      new Promise<void>((resolve) => {
        sockets.close();
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  });
  state.base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  return state;
}

// ----- page-side helpers: the host calls as the bridge makes them -----

export const PAGE_CALL = `
  const call = async (command, args) => {
    const response = await fetch('ipc://localhost/' + encodeURIComponent(command),
      { method: 'POST', body: JSON.stringify(args) });
    const text = await response.text();
    return { ok: response.ok, value: text === '' ? null : JSON.parse(text) };
  };`;

type Answer<T = unknown> = { ok: boolean; value: T };
type Head = { status: number; statusText: string; url: string; headers: [string, string][]; rid: number };

const ROUND_TRIP = `${PAGE_CALL}
  const [url, headers, data, connectTimeout] = arguments;
  const prepared = await call('host:http|fetch', { clientConfig: { method: data === null ? 'GET' : 'POST', url, headers, data, connectTimeout } });
  if (!prepared.ok) return { prepared };
  const head = await call('host:http|fetch_send', { rid: prepared.value });
  if (!head.ok) return { prepared, head };
  const body = await call('host:http|fetch_read_body', { rid: head.value.rid });
  return { prepared, head, body };`;

type RoundTrip = { prepared: Answer<number>; head?: Answer<Head>; body?: Answer<string> };

export function roundTrip(app: DrivenApp, label: Label, url: string, headers: [string, string][] = [], data: string | null = null) {
  return app.inPage<RoundTrip>(label, ROUND_TRIP, [url, headers, data, 5000]);
}

const exec = promisify(execFile);

/** Starts the never-accepting loopback port and gives its number. */
async function blackHole(ctx: ScenarioContext): Promise<number> {
  const binary = join(scratch(), 'blackhole');
  if (!existsSync(binary)) await exec('cc', ['-O1', '-o', binary, join(__dirname, '../network/blackhole.c')]);
  const child = spawn(binary, [], { stdio: ['ignore', 'pipe', 'inherit'] });
  ctx.own({ stop: async () => void child.kill('SIGKILL') });
  return new Promise<number>((resolve, reject) => {
    child.stdout.once('data', (chunk: Buffer) => resolve(Number(chunk.toString().trim())));
    child.once('exit', () => reject(new Error('the black-hole helper ended')));
  });
}

const cookieFile = (dataDir: string) => join(dataDir, '.cookies');

async function quitAndWait(app: DrivenApp): Promise<void> {
  void app.invoke('main', 'quit').catch(() => undefined);
  checkEqual(await app.exitCode(), 0, 'exit code after quit');
}

export const networkClients: Scenario[] = [
  {
    name: 'HTTP client: a page request reaches a local server and brings back status, headers and body',
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const app = await ctx.driven();
      const out = await roundTrip(app, 'hub', `${server.base}/api/v1/capture?x=1`, [
        ['Authorization', 'Bearer e2e-token'],
        ['Content-Type', 'application/json'],
        ['Idempotency-Key', 'k-1'],
      ], '{"text":"שלום"}');
      check(out.prepared.ok && typeof out.prepared.value === 'number', `fetch: ${JSON.stringify(out.prepared)}`);
      const head = out.head?.value as Head;
      checkEqual([head.status, head.statusText, head.url], [201, 'Created', `${server.base}/api/v1/capture?x=1`], 'status, text, url');
      check(head.headers.some(([n, v]) => n.toLowerCase() === 'x-reply' && v === 'yes'), `headers: ${JSON.stringify(head.headers)}`);
      checkEqual(out.body, { ok: true, value: '{"ok":true,"echo":"שלום"}\uFFFD' }, 'body as text');
      const seen = server.seen[0];
      check(seen !== undefined, 'the server saw no request');
      checkEqual([seen.method, seen.url, seen.body], ['POST', '/api/v1/capture?x=1', '{"text":"שלום"}'], 'request line and body');
      checkEqual(
        [seen.headers.authorization, seen.headers['content-type'], seen.headers['idempotency-key']],
        ['Bearer e2e-token', 'application/json', 'k-1'],
        'request headers',
      );
      check(!app.stderr().includes('e2e-token'), 'the token reached standard error');
    },
  },
  {
    name: 'HTTP and websocket clients: the path and query reach the server exactly as the page wrote them',
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const app = await ctx.driven();
      // Escapes of unreserved characters (%7E, %41), of reserved ones (%2B) and a bare tilde.
      const target = '/raw/a%7Eb%2Bc%41/~x?q=%7E%2B%41&r=~&s=%7e';
      const out = await roundTrip(app, 'hub', `${server.base}${target}`);
      check(out.head?.ok === true, `fetch: ${JSON.stringify(out)}`);
      checkEqual(server.seen.map((s) => s.url), [target], 'request target at the server');
      checkEqual(out.head?.value.url, `${server.base}${target}`, 'url of the answer');
      const wsUrl = server.base.replace('http:', 'ws:');
      await app.inPage('hub', `${PAGE_CALL} return call('host:websocket|connect', { url: arguments[0], headers: {} });`, [`${wsUrl}${target}`]);
      checkEqual(server.upgradeTargets, [target], 'handshake target at the server');
    },
  },
  {
    name: 'HTTP and websocket clients: a non-ASCII path and query reach the server percent-encoded, the page\'s escapes as written',
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const app = await ctx.driven();
      const written = '/é/שלום%2F?q=é&r=%25&s={x}';
      const sent = '/%C3%A9/%D7%A9%D7%9C%D7%95%D7%9D%2F?q=%C3%A9&r=%25&s=%7Bx%7D';
      const out = await roundTrip(app, 'hub', `${server.base}${written}`);
      check(out.head?.ok === true, `fetch: ${JSON.stringify(out)}`);
      checkEqual(server.seen.map((s) => s.url), [sent], 'request target at the server');
      checkEqual(out.head?.value.url, `${server.base}${sent}`, 'url of the answer');
      const wsUrl = server.base.replace('http:', 'ws:');
      await app.inPage('hub', `${PAGE_CALL} return call('host:websocket|connect', { url: arguments[0], headers: {} });`, [`${wsUrl}${written}`]);
      checkEqual(server.upgradeTargets, [sent], 'handshake target at the server');
    },
  },
  {
    name: 'HTTP client: other schemes are refused, and ids belong to the window that made them',
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const app = await ctx.driven();
      const refused = await roundTrip(app, 'main', 'ftp://127.0.0.1/x');
      checkEqual<Answer>(refused.prepared, { ok: false, value: 'url not allowed on the configured scope: ftp://127.0.0.1/x' }, 'ftp');
      const prepared = (await app.invoke('hub', 'host:http|fetch', {
        clientConfig: { method: 'GET', url: `${server.base}/mine`, headers: [], data: null, connectTimeout: 5000 },
      })) as { status: number; value: number };
      checkEqual(prepared.status, 200, 'prepared in hub');
      const stolen = await app.invoke('main', 'host:http|fetch_send', { rid: prepared.value });
      checkEqual(stolen, { status: 400, value: `no request with id ${prepared.value}` }, 'hub request sent from main');
      const head = (await app.invoke('hub', 'host:http|fetch_send', { rid: prepared.value })) as { status: number; value: Head };
      checkEqual(head.status, 200, 'sent from hub');
      checkEqual((await app.invoke('main', 'host:http|fetch_read_body', { rid: head.value.rid })).status, 400, 'hub body read from main');
      checkEqual((await app.invoke('hub', 'host:http|fetch_read_body', { rid: head.value.rid })).status, 200, 'hub body read from hub');
      checkEqual((await app.invoke('hub', 'host:http|fetch_read_body', { rid: head.value.rid })).status, 400, 'a body read twice');
    },
  },
  {
    name: 'HTTP client: a port that never accepts fails after the 5000 ms connect limit; cancel stops a request',
    timeoutMs: 40_000,
    async run(ctx) {
      const port = await blackHole(ctx);
      const app = await ctx.driven();
      const timed = await app.inPage<{ answer: Answer; ms: number }>(
        'hub',
        `${PAGE_CALL}
         const rid = (await call('host:http|fetch', { clientConfig: { method: 'GET', url: arguments[0], headers: [], data: null, connectTimeout: 5000 } })).value;
         const started = performance.now();
         const answer = await call('host:http|fetch_send', { rid });
         return { answer, ms: performance.now() - started };`,
        [`http://127.0.0.1:${port}/never`],
      );
      checkEqual(timed.answer, { ok: false, value: 'connection timed out after 5000 ms' }, 'answer');
      check(timed.ms >= 4900 && timed.ms < 6500, `failed after ${Math.round(timed.ms)} ms`);

      const cancelled = await app.inPage<{ send: Answer; cancel: Answer; ms: number }>(
        'hub',
        `${PAGE_CALL}
         const rid = (await call('host:http|fetch', { clientConfig: { method: 'GET', url: arguments[0], headers: [], data: null, connectTimeout: 5000 } })).value;
         const started = performance.now();
         const sending = call('host:http|fetch_send', { rid });
         await new Promise((r) => setTimeout(r, 300));
         const cancel = await call('host:http|fetch_cancel', { rid });
         const send = await sending;
         return { send, cancel, ms: performance.now() - started };`,
        [`http://127.0.0.1:${port}/never`],
      );
      checkEqual([cancelled.cancel, cancelled.send], [{ ok: true, value: null }, { ok: false, value: 'the request was cancelled' }], 'cancel');
      check(cancelled.ms < 2000, `the cancelled request took ${Math.round(cancelled.ms)} ms`);
    },
  },
  {
    name: 'HTTP client: slow requests run side by side, none waits for a connection past its limit',
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const app = await ctx.driven();
      const out = await app.inPage<{ statuses: unknown[]; ms: number }>(
        'hub',
        `${PAGE_CALL}
         const started = performance.now();
         const one = async (i) => {
           const rid = (await call('host:http|fetch', { clientConfig: { method: 'GET', url: arguments[0] + i, headers: [], data: null, connectTimeout: 1000 } })).value;
           const head = await call('host:http|fetch_send', { rid });
           if (head.ok) await call('host:http|fetch_read_body', { rid: head.value.rid });
           return head.ok ? head.value.status : head.value;
         };
         const statuses = await Promise.all([0, 1, 2, 3, 4, 5, 6, 7].map(one));
         return { statuses, ms: performance.now() - started };`,
        [`${server.base}/slow/`],
      );
      checkEqual(out.statuses, Array(8).fill(201), 'statuses');
      check(out.ms < 3000, `eight slow requests took ${Math.round(out.ms)} ms`);
    },
  },
  {
    name: 'HTTP client: a reload cancels the page\'s requests; a redirect to another origin drops Authorization',
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const other = await startLocalServer(ctx);
      const app = await ctx.driven();
      await app.inPage(
        'main',
        `${PAGE_CALL}
         const rid = (await call('host:http|fetch', { clientConfig: { method: 'GET', url: arguments[0], headers: [], data: null, connectTimeout: 5000 } })).value;
         void call('host:http|fetch_send', { rid });
         await new Promise((r) => setTimeout(r, 200));
         location.reload();
         return null;`,
        [`${server.base}/slow/left-behind`],
      );
      await waitFor('the server to see the request dropped', () => (server.aborted.includes('/slow/left-behind') ? true : undefined), 1400);

      const target = `${other.base}/landed`;
      const out = await roundTrip(app, 'hub', `${server.base}/redirect?to=${encodeURIComponent(target)}`, [['Authorization', 'Bearer e2e-token']]);
      checkEqual([out.head?.value.status, out.head?.value.url], [201, target], 'redirected answer');
      checkEqual(server.seen[1]?.headers.authorization, 'Bearer e2e-token', 'Authorization to the first origin');
      checkEqual(other.seen[0]?.headers.authorization, undefined, 'Authorization to the other origin');
    },
  },
  {
    name: 'HTTP and websocket clients: a certificate outside the system\'s trusted set is refused',
    async run(ctx) {
      const dir = join(scratch(), `tls-${ctx.tag.slice(0, 8)}`);
      mkdirSync(dir, { recursive: true });
      const [key, cert] = [join(dir, 'key.pem'), join(dir, 'cert.pem')];
      await exec('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', key, '-out', cert,
        '-days', '1', '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1']);
      const seen: string[] = [];
      const server = createHttpsServer({ key: readFileSync(key), cert: readFileSync(cert) }, (req, res) => {
        seen.push(req.url ?? '');
        res.end('should not be read');
      });
      server.on('upgrade', (req, socket) => {
        seen.push(`upgrade ${req.url}`);
        socket.destroy();
      });
      await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
      ctx.own({ stop: () => new Promise<void>((resolve) => server.close(() => resolve())) });
      const port = (server.address() as AddressInfo).port;
      const app = await ctx.driven();
      const out = await roundTrip(app, 'hub', `https://127.0.0.1:${port}/secret`, [['Authorization', 'Bearer e2e-token']]);
      check(out.head?.ok === false && /certificate/i.test(String(out.head.value)), `https answer ${JSON.stringify(out.head)}`);
      const socket = await app.invoke('hub', 'host:websocket|connect', { url: `wss://127.0.0.1:${port}/ws`, headers: {} });
      check(socket.status === 400 && /certificate/i.test(String(socket.value)), `wss answer ${JSON.stringify(socket)}`);
      checkEqual(seen, [], 'requests that reached the server');
    },
  },
  {
    name: 'HTTP client: start-up stops when the cookie folder cannot be made',
    async run(ctx) {
      const profile = ctx.profile();
      writeFileSync(profile.dataDir, 'a file where the folder belongs');
      const app = ctx.plain(profile);
      const ended = await app.exit(10_000);
      checkEqual(ended.code, 101, 'exit code');
      check(app.stderr().includes(profile.dataDir), `standard error: ${app.stderr()}`);
    },
  },
  {
    name: 'HTTP client: cookies are sent back, written to .cookies at quit (not after a kill) and read at start',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const profile = ctx.profile();
      const file = cookieFile(profile.dataDir);

      const killed = await ctx.driven(profile);
      checkEqual((await roundTrip(killed, 'hub', `${server.base}/cookie`)).head?.value.status, 201, 'cookie request');
      await roundTrip(killed, 'hub', `${server.base}/again`);
      const cookieHeader = server.seen.at(-1)?.headers.cookie ?? '';
      check(cookieHeader.includes('e2e_sid=abc123') && cookieHeader.includes('e2e_session=1'), `cookies sent back: ${cookieHeader}`);
      process.kill(killed.pid, 'SIGKILL');
      await waitFor('the killed app to end', () => (killed.alive() ? undefined : true));
      check(existsSync(file), '.cookies was not created at start');
      check(!readFileSync(file, 'utf8').includes('e2e_sid'), 'a cookie reached .cookies without a regular exit');
      await killed.stop();

      const quitting = await ctx.driven(profile);
      await roundTrip(quitting, 'hub', `${server.base}/cookie`);
      await quitAndWait(quitting);
      const text = readFileSync(file, 'utf8');
      check(text.includes('e2e_sid=abc123'), `.cookies after quit: ${text}`);
      check(!text.includes('e2e_session'), 'a session cookie was written');
      checkEqual(statSync(file).mode & 0o777, 0o600, '.cookies mode');

      const restarted = await ctx.driven(profile);
      server.seen.length = 0;
      await roundTrip(restarted, 'main', `${server.base}/after-restart`);
      const header = server.seen[0]?.headers.cookie ?? '';
      checkEqual(header, 'e2e_sid=abc123', 'cookie sent after a restart');
    },
  },
  {
    name: 'websocket client: text is echoed, binary arrives as bytes, closes are reported both ways',
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const app = await ctx.driven();
      const wsUrl = server.base.replace('http:', 'ws:');
      type Delivery = { id: number; message: { type: string; data: unknown } };
      const out = await app.inPage<{ first: Answer<number>; second: Answer<number>; refused: Answer; log: Delivery[]; sendAfterClose: Answer }>(
        'hub',
        `${PAGE_CALL}
         const log = [];
         window.addEventListener('velmora-host-event', (e) => {
           if (e.detail && e.detail.event === 'websocket:message') log.push(e.detail.payload);
         });
         const until = async (test) => { for (let i = 0; i < 100 && !log.some(test); i++) await new Promise((r) => setTimeout(r, 20)); };
         const [url] = arguments;
         const first = await call('host:websocket|connect', { url: url + '/ws', headers: { Authorization: 'Bearer ws-token' } });
         await call('host:websocket|send', { id: first.value, message: { type: 'Text', data: 'hello' } });
         await until((d) => d.message.type === 'Text');
         await call('host:websocket|send', { id: first.value, message: { type: 'Text', data: 'binary please' } });
         await until((d) => d.message.type === 'Binary');
         await call('host:websocket|send', { id: first.value, message: { type: 'Close', data: { code: 1000, reason: 'Disconnected by client' } } });
         await until((d) => d.id === first.value && d.message.type === 'Close');
         const sendAfterClose = await call('host:websocket|send', { id: first.value, message: { type: 'Text', data: 'late' } });
         const second = await call('host:websocket|connect', { url: url.replace('ws:', 'http:') + '/ws', headers: {} });
         await call('host:websocket|send', { id: second.value, message: { type: 'Text', data: 'close please' } });
         await until((d) => d.id === second.value && d.message.type === 'Close');
         const refused = await call('host:websocket|connect', { url: url + '/not-here', headers: {} });
         return { first, second, refused, log, sendAfterClose };`,
        [wsUrl],
      );
      check(out.first.ok && out.second.ok, `connect: ${JSON.stringify([out.first, out.second])}`);
      checkEqual(server.upgrades[0]?.authorization, 'Bearer ws-token', 'handshake header');
      const of = (id: number) => out.log.filter((d) => d.id === id).map((d) => d.message);
      const first = of(out.first.value);
      checkEqual(first.slice(0, 2), [{ type: 'Text', data: 'echo:hello' }, { type: 'Binary', data: [1, 2, 3] }], 'first connection frames');
      checkEqual(first.at(-1)?.type, 'Close', 'first connection ends with Close');
      checkEqual(server.closes[0], { code: 1000, reason: 'Disconnected by client' }, 'close seen by the server');
      checkEqual(of(out.second.value), [{ type: 'Close', data: { code: 4000, reason: 'server bye' } }], 'server close');
      checkEqual(out.sendAfterClose.ok, false, 'send after close');
      checkEqual(out.refused, { ok: false, value: 'HTTP error: 401 Unauthorized' }, 'refused handshake');
      check(!app.stderr().includes('ws-token'), 'the token reached standard error');
    },
  },
  {
    name: 'websocket client: messages go only to the connecting window, and a reload closes its connections',
    async run(ctx) {
      const server = await startLocalServer(ctx);
      const app = await ctx.driven();
      const listen = `window.__ws = []; window.addEventListener('velmora-host-event', (e) => {
        if (e.detail && e.detail.event === 'websocket:message') window.__ws.push(e.detail.payload); }); return null;`;
      await app.inPage('main', listen);
      await app.inPage('hub', listen);
      const id = await app.inPage<number>(
        'hub',
        `${PAGE_CALL}
         const opened = await call('host:websocket|connect', { url: arguments[0], headers: {} });
         await call('host:websocket|send', { id: opened.value, message: { type: 'Text', data: 'hi' } });
         for (let i = 0; i < 100 && window.__ws.length === 0; i++) await new Promise((r) => setTimeout(r, 20));
         return opened.value;`,
        [`${server.base.replace('http:', 'ws:')}/ws`],
      );
      checkEqual(await app.inPage('hub', 'return window.__ws.map((d) => d.message.data);'), ['echo:hi'], 'hub frames');
      checkEqual(await app.inPage('main', 'return window.__ws.length;'), 0, 'frames seen by main');
      checkEqual((await app.invoke('main', 'host:websocket|send', { id, message: { type: 'Text', data: 'x' } })).status, 400, 'send from main');
      await app.inPage('hub', 'location.reload(); return null;');
      await waitFor('the server to see the connection close', () => server.closes[0]);
      checkEqual(server.closes[0]?.code, 1001, 'close code after the reload');
    },
  },
];
