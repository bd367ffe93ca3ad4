// Running the app for a scenario: the automation build under WebKitWebDriver (pages scriptable,
// windows reachable by their page), or the release build as a plain child process.
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { basename, join } from 'node:path';
import { type Profile, taggedEnv } from './profile';
import { isAlive, programName, taggedPids } from './processes';
import { findWindows, windowInfo } from './x11';
import { sleep, waitFor } from './wait';
import { type ScriptOutcome, type Session, WebDriverClient } from './webdriver';

export const LABELS = ['hub', 'main', 'capture', 'alert'] as const;
export type Label = (typeof LABELS)[number];

/** The configured windows: the page each one shows and the title of its X window. */
export const WINDOWS: Record<Label, { page: string; title: string }> = {
  hub: { page: '/hub.html', title: 'hub' },
  main: { page: '/index.html', title: 'Velmora' },
  capture: { page: '/capture.html', title: 'רישום מהיר' },
  alert: { page: '/alert.html', title: 'תזכורת' },
};

const DRIVER = process.env.WEBKIT_WEBDRIVER ?? '/usr/bin/WebKitWebDriver';

function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

const quote = (s: string) => `'${s.replace(/'/g, `'\\''`)}'`;

/**
 * The X window of `label`. GTK makes it only when the window is first shown, so ask for it after
 * showing; a window that has none yet is not visible.
 */
export async function windowOf(label: Label, pid?: number): Promise<number> {
  return waitFor(`the X window of ${label}`, async () => {
    const found = await findWindows(WINDOWS[label].title, pid);
    if (found.length > 1) throw new Error(`${found.length} windows titled ${WINDOWS[label].title}`);
    return found[0];
  });
}

/** The labels whose window is on screen now. */
export async function visibleLabels(pid: number): Promise<Label[]> {
  const visible: Label[] = [];
  for (const label of LABELS) {
    for (const xid of await findWindows(WINDOWS[label].title, pid)) {
      if ((await windowInfo(xid)).mapped) visible.push(label);
    }
  }
  return visible;
}

export type CommandAnswer = { status: number; value: unknown };

/**
 * The automation build started by WebKitWebDriver. The driver runs a small wrapper that notes
 * the exec time, keeps the app's standard error and its exit code, then runs the app.
 */
export class DrivenApp {
  private current: string | undefined;
  private readonly handles = new Map<Label, string>();

  private constructor(
    readonly session: Session,
    private readonly driver: ChildProcess,
    private readonly files: { start: string; stderr: string; exit: string },
    readonly pid: number,
  ) {}

  static async start(binary: string, profile: Profile, tag: string, runDir: string): Promise<DrivenApp> {
    const files = { start: join(runDir, 'exec-time'), stderr: join(runDir, 'stderr'), exit: join(runDir, 'exit-code') };
    const wrapper = join(runDir, 'launch');
    writeFileSync(
      wrapper,
      [
        '#!/bin/bash',
        `echo "$EPOCHREALTIME" > ${quote(files.start)}`,
        `${quote(binary)} "$@" 2> ${quote(files.stderr)}`,
        `echo $? > ${quote(files.exit)}`,
        '',
      ].join('\n'),
      { mode: 0o755 },
    );
    const port = await freePort();
    const driver = spawn(DRIVER, [`--port=${port}`], { env: taggedEnv(profile, tag), stdio: 'ignore' });
    const client = new WebDriverClient(`http://127.0.0.1:${port}`);
    await waitFor('WebKitWebDriver to listen', async () => ((await client.ready()) ? true : undefined), 5000);
    const session = await client.newSession({
      alwaysMatch: { 'webkitgtk:browserOptions': { binary: wrapper, args: ['--automation'] } },
    });
    await session.setTimeouts({ script: 10_000 });
    const name = basename(binary);
    const pid = await waitFor('the app process', () => taggedPids(tag).find((p) => programName(p) === name));
    const app = new DrivenApp(session, driver, files, pid);
    await app.mapHandles();
    return app;
  }

  private async mapHandles(): Promise<void> {
    await waitFor(
      'a window handle for each of the four pages',
      async () => {
        for (const handle of await this.session.handles()) {
          if ([...this.handles.values()].includes(handle)) continue;
          await this.session.switchTo(handle);
          this.current = handle;
          const path = new URL(await this.session.url()).pathname;
          const label = LABELS.find((l) => WINDOWS[l].page === path);
          if (label) this.handles.set(label, handle);
        }
        return this.handles.size === LABELS.length ? true : undefined;
      },
      10_000,
    );
  }

  handleCount(): number {
    return this.handles.size;
  }

  private async focus(label: Label): Promise<void> {
    const handle = this.handles.get(label);
    if (!handle) throw new Error(`no window handle for ${label}`);
    if (this.current !== handle) {
      await this.session.switchTo(handle);
      this.current = handle;
    }
  }

  /** Runs `body` as an async function in the page of `label` and settles with its outcome. */
  async evaluate<T>(label: Label, body: string, args: unknown[] = []): Promise<ScriptOutcome<T>> {
    await this.focus(label);
    return this.session.evaluate<T>(body, args);
  }

  /** Like evaluate, but a throw in the page fails the scenario. */
  async inPage<T>(label: Label, body: string, args: unknown[] = []): Promise<T> {
    const outcome = await this.evaluate<T>(label, body, args);
    if (!outcome.ok) throw new Error(`script in ${label} threw: ${outcome.error}`);
    return outcome.value;
  }

  /** A shell command called from the page of `label` the way the pages call it: a POST on ipc. */
  async invoke(label: Label, command: string, args: Record<string, unknown> = {}): Promise<CommandAnswer> {
    return this.inPage<CommandAnswer>(
      label,
      `const response = await fetch('ipc://localhost/' + encodeURIComponent(arguments[0]),
         { method: 'POST', body: JSON.stringify(arguments[1]) });
       const text = await response.text();
       let value = text;
       try { value = text === '' ? null : JSON.parse(text); } catch (e) {}
       return { status: response.status, value };`,
      [command, args],
    );
  }

  /** Starts counting the host event `event` in the page of `label` (listening through the shell). */
  async countEvents(label: Label, event: string): Promise<void> {
    await this.inPage(
      label,
      `const name = arguments[0];
       const counts = (window.__e2eEvents = window.__e2eEvents || {});
       if (name in counts) return null;
       counts[name] = 0;
       window.addEventListener('velmora-host-event', (e) => {
         if (e.detail && e.detail.event === name) counts[name] += 1;
       });
       const response = await fetch('ipc://localhost/' + encodeURIComponent('host:core:event|listen'),
         { method: 'POST', body: JSON.stringify({ event: name }) });
       if (!response.ok) throw new Error('listen refused: ' + response.status + ' ' + (await response.text()));
       return null;`,
      [event],
    );
  }

  async eventCount(label: Label, event: string): Promise<number> {
    return this.inPage<number>(label, `return (window.__e2eEvents || {})[arguments[0]] ?? -1;`, [event]);
  }

  /** Epoch milliseconds at which the wrapper exec'd the app. */
  execTime(): number {
    return Number(readFileSync(this.files.start, 'utf8').trim()) * 1000;
  }

  stderr(): string {
    return existsSync(this.files.stderr) ? readFileSync(this.files.stderr, 'utf8') : '';
  }

  /** The app's exit code once it has ended. */
  async exitCode(timeoutMs = 5000): Promise<number> {
    return waitFor(
      'the app to exit',
      () => {
        if (!existsSync(this.files.exit)) return undefined;
        const text = readFileSync(this.files.exit, 'utf8').trim();
        return text === '' ? undefined : Number(text);
      },
      timeoutMs,
    );
  }

  alive(): boolean {
    return isAlive(this.pid);
  }

  async stop(): Promise<void> {
    if (this.alive()) await Promise.race([this.session.delete().catch(() => undefined), sleep(3000)]);
    this.driver.kill('SIGTERM');
  }
}

/** The release build run directly: what it writes to standard error and how it ends. */
export class PlainApp {
  private errText = '';
  private ended: { code: number | null; signal: NodeJS.Signals | null } | undefined;

  private constructor(private readonly child: ChildProcess) {
    child.stderr?.setEncoding('utf8');
    child.stderr?.on('data', (chunk: string) => (this.errText += chunk));
    child.on('exit', (code, signal) => (this.ended = { code, signal }));
  }

  static start(binary: string, profile: Profile, tag: string): PlainApp {
    return new PlainApp(spawn(binary, [], { env: taggedEnv(profile, tag), stdio: ['ignore', 'ignore', 'pipe'] }));
  }

  get pid(): number {
    return this.child.pid ?? -1;
  }

  stderr(): string {
    return this.errText;
  }

  running(): boolean {
    return this.ended === undefined;
  }

  exit(timeoutMs = 5000) {
    return waitFor('the app to exit', () => this.ended, timeoutMs);
  }

  async stop(): Promise<void> {
    if (this.running()) this.child.kill('SIGTERM');
  }
}
