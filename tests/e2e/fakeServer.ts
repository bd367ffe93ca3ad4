// The fake server as a child process for scenarios: started on a free port, with or without the
// demo day, its output kept for the log checks, and its control interface as typed calls.
import { spawn, type ChildProcess } from 'node:child_process';
import { resolve } from 'node:path';
import { TAG_VARIABLE } from './processes';
import { noteLog, noteSecret } from './secrets';
import type { ScenarioContext } from './runner';
import type { Failure as InjectedFailure, LogEntry as LoggedRequest } from '../../tools/fake-server/control';
import { waitFor } from './wait';

const ROOT = resolve(__dirname, '../..');
const TSX = resolve(ROOT, 'ui/node_modules/.bin/tsx');
const MAIN = resolve(ROOT, 'tools/fake-server/main.ts');

export type Seeded = { userId: string; deviceId: string; token: string; ids: Record<string, string[]> };

// The control interface's own record types: a request of its log (password fields masked by the
// server) and a failure it injects in place of an answer (see tools/fake-server/README.md).
export type { InjectedFailure, LoggedRequest };

export type LiveEventPush = { type: string; payload: unknown; at?: string; email?: string };

export class FakeServer {
  private constructor(
    private readonly child: ChildProcess,
    readonly url: string,
    private readonly log: { text: string },
  ) {}

  /** Starts the server (the demo account seeded when `demo`) and waits until it listens. */
  static async start(ctx: ScenarioContext, options: { demo?: boolean } = {}): Promise<FakeServer> {
    const args = [MAIN, '--port', '0', ...(options.demo ? [] : ['--no-demo'])];
    // Tagged like the app, so the runner's cleanup ends it whatever happens to the scenario.
    const env = { ...process.env, [TAG_VARIABLE]: ctx.tag };
    const child = spawn(TSX, args, { cwd: ROOT, env, stdio: ['ignore', 'pipe', 'pipe'] });
    const log = { text: '' };
    for (const stream of [child.stdout, child.stderr]) {
      stream?.setEncoding('utf8');
      stream?.on('data', (chunk: string) => (log.text += chunk));
    }
    ctx.own({ stop: () => stopChild(child) });
    noteLog(`fake server of "${ctx.name}"`, () => log.text);
    const url = await waitFor(
      'the fake server to listen',
      () => {
        if (child.exitCode !== null) throw new Error(`fake server ended with ${child.exitCode}: ${log.text}`);
        return /fake-server listening on (http:\/\/\S+)/.exec(log.text)?.[1];
      },
      20_000,
    );
    return new FakeServer(child, url, log);
  }

  /** Everything the server wrote to its standard output and error so far. */
  output(): string {
    return this.log.text;
  }

  get port(): number {
    return Number(new URL(this.url).port);
  }

  async control<T = unknown>(method: string, path: string, body?: unknown): Promise<T> {
    const response = await fetch(`${this.url}/__control/${path}`, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`control ${method} ${path}: ${response.status} ${await response.text()}`);
    return (await response.json()) as T;
  }

  /** An account (created when new) with the given records, and a fresh device token for it. */
  async seed(body: Record<string, unknown> = {}): Promise<Seeded> {
    if (typeof body.password === 'string') noteSecret(body.password);
    const seeded = await this.control<Seeded>('POST', 'seed', body);
    noteSecret(seeded.token);
    return seeded;
  }

  async requests(): Promise<LoggedRequest[]> {
    return (await this.control<{ items: LoggedRequest[] }>('GET', 'requests')).items;
  }

  async clearRequests(): Promise<void> {
    await this.control('DELETE', 'requests');
  }

  async fail(failure: InjectedFailure): Promise<void> {
    await this.control('POST', 'failures', failure);
  }

  async clearFailures(): Promise<void> {
    await this.control('DELETE', 'failures');
  }

  async pushLive(event: LiveEventPush): Promise<number> {
    return (await this.control<{ sent: number }>('POST', 'live', event)).sent;
  }

  async pushRaw(raw: string, email?: string): Promise<number> {
    return (await this.control<{ sent: number }>('POST', 'live', { raw, email })).sent;
  }

  /** Closes the live channels (with a close frame, or dropped when `terminate`). */
  async closeLive(how: { code?: number; reason?: string; terminate?: boolean; email?: string } = {}): Promise<number> {
    return (await this.control<{ closed: number }>('POST', 'live/close', how)).closed;
  }

  async liveConnections(): Promise<number> {
    return (await this.control<{ connections: number }>('GET', 'live')).connections;
  }

  /** A REST call as another client of the server would make it (not through the app). */
  async api<T = unknown>(method: string, path: string, token: string, body?: unknown): Promise<{ status: number; value: T }> {
    const headers: Record<string, string> = { Authorization: `Bearer ${token}` };
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    const response = await fetch(`${this.url}/api/v1${path}`, {
      method,
      headers,
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    return { status: response.status, value: (text === '' ? null : JSON.parse(text)) as T };
  }

  /** Moves the server's clock on by `ms` (0 reads it); whatever falls due meanwhile fires. */
  async advanceClock(ms: number): Promise<number> {
    return Date.parse((await this.control<{ now: string }>('POST', 'clock', { advanceMs: ms })).now);
  }

  /**
   * The titles of the agenda the server gives for today's local range. The demo day is laid out
   * from now, so late in the evening part of it falls on tomorrow.
   */
  async todaysAgendaTitles(token: string): Promise<Set<string>> {
    const midnight = (days: number) => {
      const d = new Date();
      return new Date(d.getFullYear(), d.getMonth(), d.getDate() + days).toISOString();
    };
    const agenda = await this.api<{ items: { title: string }[] }>('GET', `/agenda?from=${midnight(0)}&to=${midnight(1)}`, token);
    return new Set(agenda.value.items.map((i) => i.title));
  }

  async stop(): Promise<void> {
    await stopChild(this.child);
  }
}

function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    const timer = setTimeout(() => child.kill('SIGKILL'), 3000);
    child.once('exit', () => {
      clearTimeout(timer);
      done();
    });
    child.kill('SIGTERM');
  });
}
