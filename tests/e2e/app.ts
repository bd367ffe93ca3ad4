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
import { type ScriptOutcome, type Session, WebDriverClient, WebDriverError } from './webdriver';
import { WidgetKind, widgetLabel } from '../../ui/src/shared/widgets/widgetRegistry';

export const LABELS = ['hub', 'main', 'capture', 'alert'] as const;
export type Label = (typeof LABELS)[number];

/** The widget windows the hub makes at run time: `widget` for the bar, `widget-<kind>` for the rest. */
export type WidgetLabel = 'widget' | `widget-${Exclude<WidgetKind, 'nownext'>}`;
export const WIDGET_LABELS = WidgetKind.map((kind) => widgetLabel(kind) as WidgetLabel);
/** A configured window or a widget window. */
export type WindowLabel = Label | WidgetLabel;

const WIDGET_PAGE = '/widget.html';

/** The widget label a page address belongs to, or none for any other page. */
export function widgetLabelOfUrl(url: string): WidgetLabel | undefined {
  const address = new URL(url || 'about:blank');
  if (address.pathname !== WIDGET_PAGE) return undefined;
  const kind = WidgetKind.find((k) => k === address.searchParams.get('kind'));
  return kind ? (widgetLabel(kind) as WidgetLabel) : undefined;
}

function isConfigured(label: WindowLabel): label is Label {
  return (LABELS as readonly string[]).includes(label);
}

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
export async function windowOf(label: WindowLabel, pid?: number): Promise<number> {
  // A widget window keeps its label as its X title; the page's own title does not reach it.
  const title = isConfigured(label) ? WINDOWS[label].title : label;
  return waitFor(`the X window of ${label}`, async () => {
    const found = await findWindows(title, pid);
    if (found.length > 1) throw new Error(`${found.length} windows titled ${title}`);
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
 * the exec time, keeps the app's standard output and error and its exit code, then runs the app.
 */
export class DrivenApp {
  private current: string | undefined;
  private readonly handles = new Map<WindowLabel, string>();

  private constructor(
    readonly session: Session,
    private readonly driver: ChildProcess,
    private readonly files: { start: string; stdout: string; stderr: string; exit: string },
    readonly pid: number,
  ) {}

  static async start(binary: string, profile: Profile, tag: string, runDir: string): Promise<DrivenApp> {
    const files = {
      start: join(runDir, 'exec-time'),
      stdout: join(runDir, 'stdout'),
      stderr: join(runDir, 'stderr'),
      exit: join(runDir, 'exit-code'),
    };
    const wrapper = join(runDir, 'launch');
    writeFileSync(
      wrapper,
      [
        '#!/bin/bash',
        `echo "$EPOCHREALTIME" > ${quote(files.start)}`,
        `${quote(binary)} "$@" > ${quote(files.stdout)} 2> ${quote(files.stderr)}`,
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

  /** The number of configured windows with a handle. */
  handleCount(): number {
    return LABELS.filter((label) => this.handles.has(label)).length;
  }

  /**
   * Finds the handle of a widget window by its page address. The hub makes these windows after
   * start and makes them anew when a kind is enabled again, so handles come and go.
   */
  private async mapWidget(label: WidgetLabel, timeoutMs: number): Promise<string> {
    return waitFor(
      `a window handle for ${label}`,
      async () => {
        const known = new Set(this.handles.values());
        for (const handle of await this.session.handles()) {
          if (known.has(handle)) continue;
          await this.session.switchTo(handle);
          this.current = handle;
          const found = widgetLabelOfUrl(await this.session.url());
          if (found) this.handles.set(found, handle);
        }
        return this.handles.get(label);
      },
      timeoutMs,
    );
  }

  /** True once the hub has made the widget window `label` (waits up to `timeoutMs` for it). */
  async hasWidget(label: WidgetLabel, timeoutMs = 0): Promise<boolean> {
    return this.mapWidget(label, timeoutMs).then(
      () => true,
      () => false,
    );
  }

  private async focus(label: WindowLabel): Promise<void> {
    let handle = this.handles.get(label) ?? (isConfigured(label) ? undefined : await this.mapWidget(label, 10_000));
    if (!handle) throw new Error(`no window handle for ${label}`);
    if (this.current === handle) return;
    try {
      await this.session.switchTo(handle);
    } catch (e) {
      // A widget window destroyed and made again has a new handle.
      if (isConfigured(label) || !(e instanceof WebDriverError)) throw e;
      this.handles.delete(label);
      handle = await this.mapWidget(label, 10_000);
      await this.session.switchTo(handle);
    }
    this.current = handle;
  }

  /** Runs `body` as an async function in the page of `label` and settles with its outcome. */
  async evaluate<T>(label: WindowLabel, body: string, args: unknown[] = []): Promise<ScriptOutcome<T>> {
    await this.focus(label);
    return this.session.evaluate<T>(body, args);
  }

  /** Like evaluate, but a throw in the page fails the scenario. */
  async inPage<T>(label: WindowLabel, body: string, args: unknown[] = []): Promise<T> {
    const outcome = await this.evaluate<T>(label, body, args);
    if (!outcome.ok) throw new Error(`script in ${label} threw: ${outcome.error}`);
    return outcome.value;
  }

  /** A shell command called from the page of `label` the way the pages call it: a POST on ipc. */
  async invoke(label: WindowLabel, command: string, args: Record<string, unknown> = {}): Promise<CommandAnswer> {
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
  async countEvents(label: WindowLabel, event: string): Promise<void> {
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

  async eventCount(label: WindowLabel, event: string): Promise<number> {
    return this.inPage<number>(label, `return (window.__e2eEvents || {})[arguments[0]] ?? -1;`, [event]);
  }

  /**
   * Waits for main to be shown: signed out, the hub's start-up ends by showing it, after its own
   * attempt to restore a session. A session stored before that would be restarted by it.
   */
  async mainShownByHub(timeoutMs = 20_000): Promise<void> {
    await waitFor('the hub to show main', async () => ((await visibleLabels(this.pid)).includes('main') ? true : undefined), timeoutMs);
  }

  /**
   * Signed out, the hub's start-up opens the enabled widget windows (the now/next bar, `widget`,
   * by default) and then shows main. Scenarios about the shell alone wait for that and undo it,
   * so that they start with the four configured windows only and none of them shown.
   */
  async quietHub(): Promise<void> {
    await this.mainShownByHub();
    for (const [command, label] of [['hide', 'main'], ['destroy', 'widget']] as const) {
      const answer = await this.invoke('hub', `host:core:window|${command}`, { label });
      if (answer.status !== 200) throw new Error(`${command} ${label}: ${JSON.stringify(answer.value)}`);
    }
    await waitFor('main hidden and the bar gone', async () => {
      const windows = (await this.invoke('hub', 'host:core:window|get_all_windows')).value as string[];
      return windows.includes('widget') || (await visibleLabels(this.pid)).includes('main') ? undefined : true;
    });
  }

  /** Epoch milliseconds at which the wrapper exec'd the app. */
  execTime(): number {
    return Number(readFileSync(this.files.start, 'utf8').trim()) * 1000;
  }

  stderr(): string {
    return existsSync(this.files.stderr) ? readFileSync(this.files.stderr, 'utf8') : '';
  }

  stdout(): string {
    return existsSync(this.files.stdout) ? readFileSync(this.files.stdout, 'utf8') : '';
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
