// The desktop services behind the native commands and the notification, tray and menu services:
// the real Secret Service (gnome-keyring of the throwaway desktop), and the notification server
// and tray watcher doubles (native/tests/doubles) on the session bus, which log what reaches them.
import { type ChildProcess, execFile, spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';
import type { DrivenApp, Label } from '../app';
import { scratch } from '../profile';
import type { Scenario, ScenarioContext } from '../runner';
import { hubResult } from '../session';
import { findWindows } from '../x11';
import { check, checkEqual, waitFor } from '../wait';

const run = promisify(execFile);

type LogLine = { service: string; method: string; sender: string; args: unknown[]; item?: { bus: string; path: string } };

/** The doubles, started for one scenario and ended with it. */
export class Doubles {
  private constructor(
    private readonly child: ChildProcess,
    readonly logFile: string,
  ) {}

  /** `stuck`: the notification server logs its calls and never answers them. */
  static async start(ctx: ScenarioContext, options: { stuck?: boolean } = {}): Promise<Doubles> {
    const binary = join(dirname(ctx.binaries.automation), 'desktop_doubles');
    check(existsSync(binary), `missing ${binary}: build with -DVELMORA_APP=ON`);
    const logFile = join(scratch(), `doubles-${ctx.tag.slice(0, 8)}.jsonl`);
    const args = options.stuck ? ['--stuck', logFile] : [logFile];
    const child = spawn(binary, args, { stdio: ['ignore', 'pipe', 'inherit'] });
    const doubles = new Doubles(child, logFile);
    ctx.own(doubles);
    let out = '';
    child.stdout?.on('data', (chunk: Buffer) => (out += chunk.toString()));
    await waitFor('the desktop doubles to own their bus names', () => (out.includes('ready') ? true : undefined));
    return doubles;
  }

  lines(): LogLine[] {
    if (!existsSync(this.logFile)) return [];
    return readFileSync(this.logFile, 'utf8')
      .split('\n')
      .filter((l) => l.trim() !== '')
      .map((l) => JSON.parse(l) as LogLine);
  }

  async stop(): Promise<void> {
    if (this.child.exitCode !== null) return;
    this.child.kill('SIGTERM');
    await new Promise((resolve) => this.child.once('exit', resolve));
  }
}

export async function gdbus(...args: string[]): Promise<string> {
  const { stdout } = await run('gdbus', ['call', '--session', ...args], { timeout: 5000 });
  return stdout.trim();
}

async function value(app: DrivenApp, command: string, args: Record<string, unknown> = {}, from: Label = 'hub'): Promise<unknown> {
  const answer = await app.invoke(from, command, args);
  checkEqual(answer.status, 200, `status of ${command} (answer ${JSON.stringify(answer.value)})`);
  return answer.value;
}

/** Collects `tray:menu` payloads in the hub page; the service sends them without a listen call. */
async function collectClicks(app: DrivenApp, from: Label): Promise<void> {
  await app.inPage(
    from,
    `window.__clicks = [];
     window.addEventListener('velmora-host-event', (e) => {
       if (e.detail && e.detail.event === 'tray:menu') window.__clicks.push(e.detail.payload);
     });
     return null;`,
  );
}

const clicks = (app: DrivenApp, from: Label) => app.inPage<unknown[]>(from, 'return window.__clicks;');

/**
 * The tray scenarios work beside the hub's own tray: once its start-up has run, they take that
 * tray away and make theirs from main, so that their clicks reach neither the hub nor its menu.
 * Answers how many lines the doubles had logged by then.
 */
async function withoutHubTray(app: DrivenApp, doubles: Doubles): Promise<number> {
  await app.quietHub();
  await value(app, 'host:core:tray|remove_by_id', { id: 'vantic-tray' });
  return doubles.lines().length;
}

/** A tray item at the watcher double: its menu's entries in order, their marks, and clicks on them. */
async function trayMenuOf(doubles: Doubles, after: number) {
  const registered = await waitFor('the tray item at the watcher', () =>
    doubles.lines().slice(after).findLast((l) => l.method === 'RegisterStatusNotifierItem'),
  );
  const item = registered.item!;
  const menuPath = (
    await gdbus('--dest', item.bus, '--object-path', item.path, '--method', 'org.freedesktop.DBus.Properties.Get',
      'org.kde.StatusNotifierItem', 'Menu')
  ).match(/objectpath '([^']+)'/)![1]!;
  const entries = async () => {
    const layout = await gdbus('--dest', item.bus, '--object-path', menuPath, '--method',
      'com.canonical.dbusmenu.GetLayout', '0', '@i -1', "['label', 'toggle-state']");
    return [...layout.matchAll(/<\((\d+), \{([^}]*)\}/g)].map((m) => ({ id: m[1]!, checked: m[2]!.includes("'toggle-state': <1>") }));
  };
  const click = (id: string) =>
    gdbus('--dest', item.bus, '--object-path', menuPath, '--method', 'com.canonical.dbusmenu.Event', id, 'clicked', '<int32 0>', '0');
  return { entries, click };
}

export const desktopServices: Scenario[] = [
  {
    name: 'token commands keep the device token in the Secret Service',
    async run(ctx) {
      const app = await ctx.driven();
      // The keyring outlives scenarios: start from no entry.
      await value(app, 'token_delete');
      checkEqual(await value(app, 'token_get'), null, 'token_get before token_set');
      const token = `dev-${ctx.tag} "quoted" שלום`;
      checkEqual(await value(app, 'token_set', { token }), null, 'token_set');
      checkEqual(await value(app, 'token_get'), token, 'token_get after token_set');
      // Stored under the two attributes, found by them alone.
      const found = await gdbus(
        '--dest', 'org.freedesktop.secrets', '--object-path', '/org/freedesktop/secrets',
        '--method', 'org.freedesktop.Secret.Service.SearchItems',
        "{'service': 'vantic-assistant', 'user': 'device-token'}",
      );
      check(/objectpath '\/org\/freedesktop\/secrets\/collection\/[^']+'/.test(found), `no stored item found: ${found}`);
      checkEqual(await value(app, 'token_delete'), null, 'token_delete');
      checkEqual(await value(app, 'token_delete'), null, 'token_delete again');
      checkEqual(await value(app, 'token_get'), null, 'token_get after token_delete');
      check(!app.stderr().includes(token), 'the token reached standard error');
    },
  },
  {
    name: 'idle_seconds answers whole seconds; open_url refuses other schemes with the fixed text',
    async run(ctx) {
      const app = await ctx.driven();
      const idle = await value(app, 'idle_seconds');
      check(typeof idle === 'number' && Number.isInteger(idle) && idle >= 0, `idle_seconds gave ${JSON.stringify(idle)}`);
      for (const url of ['ftp://example.org', 'file:///etc/passwd', 'HTTPS://a', 'http:/']) {
        checkEqual(
          await app.invoke('hub', 'open_url', { url }),
          { status: 400, value: 'only http(s) and mailto URLs can be opened' },
          `open_url ${url}`,
        );
      }
    },
  },
  {
    name: 'open_url hands the URL unchanged to the default program and does not wait for it',
    async run(ctx) {
      const profile = ctx.profile();
      const received = join(profile.home, 'received-urls');
      // A default program for web and mail links that notes its argument and stays running.
      const program = join(profile.home, 'e2e-browser');
      writeFileSync(program, `#!/bin/bash\nprintf '%s\\n' "$1" >> '${received}'\nexec sleep 60\n`, { mode: 0o755 });
      const applications = join(profile.env.XDG_DATA_HOME!, 'applications');
      mkdirSync(applications, { recursive: true });
      const schemes = ['http', 'https', 'mailto'].map((s) => `x-scheme-handler/${s}`);
      writeFileSync(
        join(applications, 'e2e-browser.desktop'),
        ['[Desktop Entry]', 'Type=Application', 'Name=E2E browser', `Exec=${program} %u`, `MimeType=${schemes.join(';')};`, ''].join('\n'),
      );
      writeFileSync(
        join(profile.env.XDG_CONFIG_HOME!, 'mimeapps.list'),
        ['[Default Applications]', ...schemes.map((s) => `${s}=e2e-browser.desktop`), ''].join('\n'),
      );
      const app = await ctx.driven(profile);
      const urls = ["https://example.org/?q=$(touch${IFS}pwned)&x='a';b", 'mailto:help@example.org'];
      for (const url of urls) {
        const started = Date.now();
        checkEqual(await app.invoke('hub', 'open_url', { url }), { status: 200, value: null }, `open_url ${url}`);
        check(Date.now() - started < 2000, `open_url waited ${Date.now() - started} ms`);
      }
      const lines = await waitFor('both URLs at the default program', () => {
        const text = existsSync(received) ? readFileSync(received, 'utf8') : '';
        const got = text.split('\n').filter((l) => l !== '');
        return got.length === urls.length ? got : undefined;
      });
      // Unchanged means no shell saw it: $(...) and quotes would not have survived one.
      checkEqual(lines.sort(), [...urls].sort(), 'URLs received');
    },
  },
  {
    name: 'a notification reaches the server with its title as written and its body escaped for a server that reads markup',
    async run(ctx) {
      const doubles = await Doubles.start(ctx);
      const app = await ctx.driven();
      checkEqual(await value(app, 'host:notification|is_permission_granted'), true, 'is_permission_granted');
      checkEqual(await value(app, 'host:notification|request_permission'), 'granted', 'request_permission');
      // The summary is plain text by the standard: a server shows "&amp;" as typed.
      const title = 'Pay <rent> & "call" ש"ח';
      const body = "<b>Mom's</b> & שלום";
      checkEqual(await value(app, 'host:notification|notify', { title, body }), null, 'notify');
      checkEqual(await value(app, 'host:notification|notify', { title: 'again' }), null, 'second notify');
      const notifies = await waitFor('both Notify calls at the server', () => {
        const found = doubles.lines().filter((l) => l.method === 'Notify');
        return found.length === 2 ? found : undefined;
      });
      checkEqual(notifies[0]!.args[3], title, 'summary');
      // The doubles list "body-markup" among their capabilities.
      checkEqual(notifies[0]!.args[4], '&lt;b&gt;Mom&apos;s&lt;/b&gt; &amp; שלום', 'body');
      checkEqual(doubles.lines().filter((l) => l.method === 'GetCapabilities').length, 1, 'GetCapabilities calls');
    },
  },
  {
    name: 'without a notification server, notify fails quickly and permission is denied',
    async run(ctx) {
      const app = await ctx.driven();
      checkEqual(await value(app, 'host:notification|is_permission_granted'), false, 'is_permission_granted');
      checkEqual(await value(app, 'host:notification|request_permission'), 'denied', 'request_permission');
      const started = Date.now();
      const answer = await app.invoke('hub', 'host:notification|notify', { title: 't', body: 'b' });
      checkEqual(answer.status, 400, 'notify status');
      check(typeof answer.value === 'string' && answer.value !== '', 'notify gave no error text');
      check(Date.now() - started < 3000, `notify took ${Date.now() - started} ms`);
    },
  },
  {
    name: 'a notification server that never answers freezes no window; its calls fail after the time-out',
    async run(ctx) {
      const doubles = await Doubles.start(ctx, { stuck: true });
      const app = await ctx.driven();
      // The hub's start-up opens the now/next bar; it is closed again before anything is timed.
      // (With this server the hub does not get as far as showing main.)
      const windows = async () => (await app.invoke('hub', 'host:core:window|get_all_windows')).value as string[];
      await waitFor('the hub to open the now/next bar', async () => ((await windows()).includes('widget') ? true : undefined), 10_000);
      checkEqual(await app.invoke('hub', 'host:core:window|destroy', { label: 'widget' }), { status: 200, value: null }, 'destroy the bar');
      await waitFor('the bar gone', async () => ((await windows()).includes('widget') ? undefined : true));
      // Sent from the hub without waiting: each answer is kept in the page with its delay.
      await app.inPage(
        'hub',
        `window.__pending = {};
         for (const [command, args] of arguments[0]) {
           const started = performance.now();
           fetch('ipc://localhost/' + encodeURIComponent(command), { method: 'POST', body: JSON.stringify(args) })
             .then(async (r) => (window.__pending[command] = { status: r.status, text: await r.text(), ms: performance.now() - started }));
         }
         return null;`,
        [[['host:notification|notify', { title: 't', body: 'b' }], ['host:notification|is_permission_granted', {}]]],
      );
      // A notification first asks the server whether it reads markup; that question never returns.
      await waitFor('GetCapabilities and GetServerInformation at the stuck server', () => {
        const methods = doubles.lines().map((l) => l.method);
        return methods.includes('GetCapabilities') && methods.includes('GetServerInformation') ? true : undefined;
      });
      // Timed inside the page, so that only the shell's answer counts.
      const other = await app.inPage<{ status: number; ms: number }>(
        'main',
        `const started = performance.now();
         const r = await fetch('ipc://localhost/idle_seconds', { method: 'POST', body: '{}' });
         await r.text();
         return { status: r.status, ms: performance.now() - started };`,
      );
      checkEqual(other.status, 200, 'status of idle_seconds from main');
      check(other.ms < 200, `idle_seconds took ${Math.round(other.ms)} ms while notify was pending`);
      type Answer = { status: number; text: string; ms: number };
      const pending = () => app.inPage<Record<string, Answer>>('hub', 'return window.__pending;');
      checkEqual(Object.keys(await pending()), [], 'answers given before idle_seconds answered');
      const answers = await waitFor(
        'the answers of the stuck calls',
        async () => {
          const got = await pending();
          return Object.keys(got).length === 2 ? got : undefined;
        },
        10_000,
      );
      const notify = answers['host:notification|notify']!;
      checkEqual(notify.status, 400, 'notify status');
      const message: unknown = JSON.parse(notify.text);
      check(typeof message === 'string' && message !== '', `notify gave no error text: ${notify.text}`);
      // The shell's time-out is 5 s.
      check(notify.ms < 7000, `notify failed only after ${Math.round(notify.ms)} ms`);
      checkEqual(answers['host:notification|is_permission_granted']!.text, 'false', 'is_permission_granted');
      check(app.alive(), 'the app ended');
    },
  },
  {
    name: 'a click on a tray menu item reaches the page that made the menu',
    async run(ctx) {
      const doubles = await Doubles.start(ctx);
      const app = await ctx.driven();
      const seen = await withoutHubTray(app, doubles);
      await collectClicks(app, 'main');
      const menu = (await value(app, 'host:core:menu|new', {
        kind: 'menu',
        options: {
          items: [
            { kind: 'item', id: 'open', text: '_Open & <b>' },
            { kind: 'check', id: 'click-through', text: 'Click through', checked: false },
            { kind: 'separator' },
            { kind: 'item', id: 'quit', text: 'Quit', enabled: true },
          ],
        },
      }, 'main')) as { rid: number };
      // Plain text by the tray protocol: the tooltip goes to the item's title as written.
      const tray = await value(app, 'host:core:tray|new', { id: 'vantic-tray', menu: menu.rid, tooltip: 'Velmora & <today>' }, 'main');
      checkEqual((tray as { id: string }).id, 'vantic-tray', 'tray id');
      const registered = await waitFor('the tray item at the watcher', () =>
        doubles.lines().slice(seen).find((l) => l.method === 'RegisterStatusNotifierItem'),
      );
      const item = registered.item!;
      const menuPath = (
        await gdbus('--dest', item.bus, '--object-path', item.path, '--method', 'org.freedesktop.DBus.Properties.Get',
          'org.kde.StatusNotifierItem', 'Menu')
      ).match(/objectpath '([^']+)'/)?.[1];
      check(menuPath !== undefined, 'the tray item names no menu');
      const title = await gdbus('--dest', item.bus, '--object-path', item.path, '--method',
        'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', 'Title');
      check(title.includes("'Velmora & <today>'"), `the tooltip is not the item's title as written: ${title}`);
      const layout = await gdbus('--dest', item.bus, '--object-path', menuPath, '--method',
        'com.canonical.dbusmenu.GetLayout', '0', '@i -1', "['label']");
      const ids = [...layout.matchAll(/<\((\d+), /g)].map((m) => m[1]);
      checkEqual(ids.length, 4, `menu entries in ${layout}`);
      // No mnemonic: the bus carries the underscore doubled, so hosts show the text as given.
      check(layout.includes("'__Open & <b>'"), `the item text was changed: ${layout}`);
      const click = (id: string) =>
        gdbus('--dest', item.bus, '--object-path', menuPath, '--method', 'com.canonical.dbusmenu.Event', id, 'clicked', '<int32 0>', '0');
      await click(ids[0]!);
      await waitFor('the click on open in the main page', async () => ((await clicks(app, 'main')).length === 1 ? true : undefined));
      await click(ids[1]!);
      await waitFor('the click on click-through', async () => ((await clicks(app, 'main')).length === 2 ? true : undefined));
      checkEqual(await clicks(app, 'main'), [{ id: 'open' }, { id: 'click-through' }], 'clicks received');
      const checkItem = (await value(app, 'host:core:menu|get', { rid: menu.rid, id: 'click-through' }, 'main')) as { rid: number };
      checkEqual(await value(app, 'host:core:menu|is_checked', { rid: checkItem.rid }, 'main'), true, 'check item after its click');
      checkEqual(await value(app, 'host:core:tray|remove_by_id', { id: 'vantic-tray' }, 'main'), null, 'remove_by_id');
      checkEqual(await value(app, 'host:core:tray|get_by_id', { id: 'vantic-tray' }, 'main'), null, 'get_by_id after removal');
    },
  },
  {
    name: 'a check mark set by a page does not come back to it as a click; a click on the item still does',
    async run(ctx) {
      const doubles = await Doubles.start(ctx);
      const app = await ctx.driven();
      const seen = await withoutHubTray(app, doubles);
      await collectClicks(app, 'main');
      const menu = (await value(app, 'host:core:menu|new', {
        kind: 'menu',
        options: { items: [{ kind: 'item', id: 'open', text: 'Open' }, { kind: 'check', id: 'mark', text: 'Mark', checked: false }] },
      }, 'main')) as { rid: number };
      await value(app, 'host:core:tray|new', { id: 'vantic-tray', menu: menu.rid }, 'main');
      const tray = await trayMenuOf(doubles, seen);
      const mark = (await value(app, 'host:core:menu|get', { rid: menu.rid, id: 'mark' }, 'main')) as { rid: number };
      for (const checked of [true, false, true]) await value(app, 'host:core:menu|set_checked', { rid: mark.rid, checked }, 'main');
      const [open, marked] = await waitFor('the mark on the bus', async () => {
        const entries = await tray.entries();
        return entries[1]?.checked ? entries : undefined;
      });
      // Clicks reach the page in order: one on "open" after the marks shows whether they sent any.
      await tray.click(open!.id);
      await waitFor('the click on open', async () => ((await clicks(app, 'main')).length >= 1 ? true : undefined));
      checkEqual(await clicks(app, 'main'), [{ id: 'open' }], 'clicks after the page set the mark three times');
      await tray.click(marked!.id);
      await waitFor('the click on the mark', async () => ((await clicks(app, 'main')).length >= 2 ? true : undefined));
      checkEqual(await clicks(app, 'main'), [{ id: 'open' }, { id: 'mark' }], 'clicks after a click on the mark');
      checkEqual(await value(app, 'host:core:menu|is_checked', { rid: mark.rid }, 'main'), false, 'the mark after its click');
    },
  },
  {
    name: 'after a click-through change that fails, the hub\'s tray mark and state agree and stay so',
    async run(ctx) {
      const doubles = await Doubles.start(ctx);
      const app = await ctx.driven();
      const tray = await trayMenuOf(doubles, 0);
      // A widget window to act on, whose change of mouse input the window service then refuses.
      await hubResult(app, 'main', 'setWidgets', [{ today: { enabled: true } }]);
      await waitFor('the today widget window', async () => ((await findWindows('widget-today', app.pid)).length > 0 ? true : undefined), 15_000);
      await app.inPage('hub', `
        const ipc = window.fetch;
        window.fetch = function (resource, ...rest) {
          if (String(resource).includes('set_ignore_cursor_events')) return Promise.reject(new TypeError('refused'));
          return ipc.call(this, resource, ...rest);
        };
        return null;`);
      await collectClicks(app, 'hub');
      // The menu: open, capture, click-through, quiet, separator, quit.
      const entries = await tray.entries();
      await tray.click(entries[2]!.id);
      await waitFor('the click-through click in the hub', async () => ((await clicks(app, 'hub')).length >= 1 ? true : undefined));
      await waitFor('the mark taken off again', async () => ((await tray.entries())[2]?.checked === false ? true : undefined));
      // Clicks reach the hub in order: one on "open" now shows whether putting the mark back sent any.
      await tray.click(entries[0]!.id);
      await waitFor('the click on open in the hub', async () => ((await clicks(app, 'hub')).length >= 2 ? true : undefined));
      checkEqual(await clicks(app, 'hub'), [{ id: 'click-through' }, { id: 'open' }], 'clicks the hub received');
      const state = await hubResult<{ clickThrough: boolean }>(app, 'main', 'getState');
      checkEqual([state.clickThrough, (await tray.entries())[2]?.checked], [false, false], 'click-through and its mark');
    },
  },
  {
    name: 'a tray made again after its removal, as by a reloaded hub, shows its icon and takes clicks',
    async run(ctx) {
      const doubles = await Doubles.start(ctx);
      const app = await ctx.driven();
      const seen = await withoutHubTray(app, doubles);
      await collectClicks(app, 'main');
      const makeTray = async (text: string, icon: unknown) => {
        const menu = (await value(app, 'host:core:menu|new', {
          kind: 'menu',
          options: { items: [{ kind: 'item', id: text, text }] },
        }, 'main')) as { rid: number };
        await value(app, 'host:core:tray|remove_by_id', { id: 'vantic-tray' }, 'main');
        return value(app, 'host:core:tray|new', { id: 'vantic-tray', menu: menu.rid, icon }, 'main');
      };
      const red = { width: 2, height: 2, rgba: [...Array(4)].flatMap(() => [255, 0, 0, 255]) };
      await makeTray('first', red);
      const image = await value(app, 'host:core:image|from_pixels', red, 'main');
      await makeTray('second', image);
      const items = await waitFor('two registrations at the watcher', () => {
        const found = doubles.lines().slice(seen).filter((l) => l.method === 'RegisterStatusNotifierItem');
        return found.length >= 2 ? found.map((l) => l.item!) : undefined;
      }, 10_000);
      const item = items[items.length - 1]!;
      const property = (name: string) =>
        gdbus('--dest', item.bus, '--object-path', item.path, '--method', 'org.freedesktop.DBus.Properties.Get',
          'org.kde.StatusNotifierItem', name);
      const themePath = (await property('IconThemePath')).match(/<'([^']+)'>/)?.[1];
      const iconName = (await property('IconName')).match(/<'([^']+)'>/)?.[1];
      check(themePath !== undefined && iconName !== undefined, 'the tray has no icon file');
      check(existsSync(join(themePath!, `${iconName!}.png`)), `no icon file ${iconName}.png in ${themePath}`);
      const menuPath = (await property('Menu')).match(/objectpath '([^']+)'/)![1]!;
      const layout = await gdbus('--dest', item.bus, '--object-path', menuPath, '--method',
        'com.canonical.dbusmenu.GetLayout', '0', '@i -1', "['label']");
      check(layout.includes("'second'") && !layout.includes("'first'"), `the new menu is not shown: ${layout}`);
      const id = layout.match(/<\((\d+), /)![1]!;
      await gdbus('--dest', item.bus, '--object-path', menuPath, '--method', 'com.canonical.dbusmenu.Event', id, 'clicked', '<int32 0>', '0');
      await waitFor('the click in the main page', async () => ((await clicks(app, 'main')).length === 1 ? true : undefined));
      checkEqual(await clicks(app, 'main'), [{ id: 'second' }], 'clicks received');
    },
  },
  {
    name: 'malformed or meaningless tray, menu and notification calls answer an error text and harm nothing',
    async run(ctx) {
      const app = await ctx.driven();
      const menu = (await value(app, 'host:core:menu|new', { kind: 'menu' })) as { rid: number };
      const calls: Array<[string, Record<string, unknown>]> = [
        ['host:core:menu|new', { kind: 'submenu' }],
        ['host:core:menu|new', { kind: 'menu', options: { items: [{ kind: 'menu' }] } }],
        ['host:core:menu|append', { rid: 999_999, items: [menu.rid] }],
        ['host:core:menu|append', { rid: menu.rid, items: [menu.rid] }],
        ['host:core:menu|set_text', { rid: menu.rid, text: 'x' }],
        ['host:core:menu|set_checked', { rid: menu.rid, checked: true }],
        ['host:core:menu|popup', { rid: menu.rid }],
        ['host:core:tray|new', { id: '' }],
        ['host:core:tray|new', { id: 'x', menu: 999_999 }],
        ['host:core:tray|new', { id: 'x', icon: { width: 1, height: 1, rgba: [1] } }],
        ['host:core:tray|new', { id: 'x', icon: 999_999 }],
        ['host:core:tray|set_icon', { rid: 999_999, icon: null }],
        ['host:core:tray|set_temp_dir_path', { path: '/tmp' }],
        ['host:notification|notify', { body: 'no title' }],
        ['host:notification|cancel', {}],
      ];
      for (const [command, args] of calls) {
        const answer = await app.invoke('hub', command, args);
        checkEqual(answer.status, 400, `status of ${command} ${JSON.stringify(args)}`);
        check(typeof answer.value === 'string' && answer.value !== '', `${command} gave no error text`);
      }
      checkEqual(await value(app, 'host:core:menu|items', { rid: menu.rid }), [], 'the menu after the refusals');
      checkEqual(await value(app, 'host:core:tray|get_by_id', { id: 'x' }), null, 'no tray left by the refusals');
      check(app.alive(), 'the app ended');
    },
  },
];
