// The window host's own services as the pages call them: windows shown, hidden and read by
// label, widget windows made, moved, resized, re-layered, made click-through and destroyed, the
// permission check on every host command, and the application, image, resource and path
// services.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { type CommandAnswer, type DrivenApp, type Label, LABELS, WINDOWS, windowOf } from '../app';
import { APP_ID } from '../profile';
import type { Scenario } from '../runner';
import { check, checkEqual, sleep, waitFor } from '../wait';
import { findWindows, movePointer, moveWindow, screenSize, windowHints, windowInfo, type WindowInfo } from '../x11';
import { inShape, windowShape } from '../x11-tools';

const exec = promisify(execFile);

type Xy = { x: number; y: number };
type Size = { width: number; height: number };

/** A call on the ipc channel from whatever page the session is on, as DrivenApp.invoke makes it. */
const CALL = `
  const response = await fetch('ipc://localhost/' + encodeURIComponent(arguments[0]),
    { method: 'POST', body: JSON.stringify(arguments[1]) });
  const text = await response.text();
  let value = text;
  try { value = text === '' ? null : JSON.parse(text); } catch (e) {}
  return { status: response.status, value };`;

/** Starts keeping every host event the page receives (whether or not it listened through the shell). */
const KEEP_EVENTS = `
  if (!window.__e2eKept) {
    window.__e2eKept = [];
    window.addEventListener('velmora-host-event', (e) => window.__e2eKept.push(e.detail));
  }
  return null;`;

const LISTEN = `
  const response = await fetch('ipc://localhost/' + encodeURIComponent('host:core:event|listen'),
    { method: 'POST', body: JSON.stringify({ event: arguments[0] }) });
  if (!response.ok) throw new Error('listen refused: ' + (await response.text()));
  return null;`;

const COUNT_PRESSES = `
  window.__e2ePresses = 0;
  window.addEventListener('mousedown', () => (window.__e2ePresses += 1), true);
  return null;`;

const KEPT = `return (window.__e2eKept || []).filter((d) => d.event === arguments[0]).map((d) => d.payload);`;

async function value(app: DrivenApp, label: Label, command: string, args: Record<string, unknown> = {}): Promise<unknown> {
  const answer = await app.invoke(label, command, args);
  checkEqual(answer.status, 200, `status of ${command} ${JSON.stringify(args)} from ${label} (answer ${JSON.stringify(answer.value)})`);
  return answer.value;
}

async function refusal(app: DrivenApp, label: Label, command: string, args: Record<string, unknown> = {}): Promise<unknown> {
  const answer = await app.invoke(label, command, args);
  checkEqual(answer.status, 400, `status of ${command} ${JSON.stringify(args)} from ${label} (answer ${JSON.stringify(answer.value)})`);
  return answer.value;
}

const notAllowed = (command: string) => `Command ${command} not allowed by ACL`;

/**
 * The pages of windows the pages made at run time: DrivenApp knows only the four configured
 * ones. The session is put back on `main` after every script, which is where DrivenApp last
 * left it, so DrivenApp's own calls keep reaching the page they name.
 */
class MadePages {
  private mainHandle: string | undefined;
  private readonly handles = new Map<string, string>();

  constructor(private readonly app: DrivenApp) {}

  private async find(url: string): Promise<string> {
    await this.app.inPage('main', 'return null');
    const session = this.app.session;
    let found: string | undefined;
    try {
      await waitFor(`the page ${url}`, async () => {
        for (const handle of await session.handles()) {
          await session.switchTo(handle);
          const at = await session.url().catch(() => '');
          if (new URL(at || 'about:blank').pathname === WINDOWS.main.page) this.mainHandle = handle;
          if (at === `app://localhost/${url}`) found = handle;
        }
        return found;
      });
    } finally {
      if (this.mainHandle) await session.switchTo(this.mainHandle);
    }
    if (!this.mainHandle) throw new Error('no window handle for main');
    return found!;
  }

  /** Runs `body` as an async function in the made window showing `url` (relative, with query). */
  async inPage<T>(url: string, body: string, args: unknown[] = []): Promise<T> {
    let handle = this.handles.get(url);
    if (!handle) {
      handle = await this.find(url);
      this.handles.set(url, handle);
    }
    await this.app.inPage('main', 'return null');
    const session = this.app.session;
    await session.switchTo(handle);
    try {
      const outcome = await session.evaluate<T>(body, args);
      if (!outcome.ok) throw new Error(`script in ${url} threw: ${outcome.error}`);
      return outcome.value;
    } finally {
      await session.switchTo(this.mainHandle!);
    }
  }

  invoke(url: string, command: string, args: Record<string, unknown> = {}): Promise<CommandAnswer> {
    return this.inPage<CommandAnswer>(url, CALL, [command, args]);
  }
}

/** The options with which the hub makes a widget window. */
function widgetOptions(label: string, kind: string, more: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    label,
    url: `widget.html?kind=${kind}`,
    width: 320,
    height: 200,
    decorations: false,
    transparent: true,
    cornerRadius: 24,
    shadow: false,
    skipTaskbar: true,
    resizable: false,
    focus: false,
    visible: true,
    alwaysOnTop: true,
    alwaysOnBottom: false,
    ...more,
  };
}

/** Creates a window from the page of `caller` and answers the call's answer. */
async function createWindow(app: DrivenApp, caller: Label, options: Record<string, unknown>): Promise<CommandAnswer> {
  await app.inPage(caller, KEEP_EVENTS);
  return app.invoke(caller, 'host:core:webview|create_webview_window', { options });
}

const kept = (app: DrivenApp, label: Label, event: string) => app.inPage<unknown[]>(label, KEPT, [event]);

async function shown(xid: number): Promise<WindowInfo> {
  return waitFor(`window ${xid} to be shown`, async () => {
    const w = await windowInfo(xid);
    return w.mapped ? w : undefined;
  });
}

async function hidden(xid: number): Promise<void> {
  await waitFor(`window ${xid} to be hidden`, async () => ((await windowInfo(xid)).mapped ? undefined : true));
}

/** The only X window of the app titled `title`, once there is one. */
async function windowTitled(title: string, pid: number): Promise<number> {
  return waitFor(`an X window titled ${title}`, async () => {
    const found = await findWindows(title, pid);
    if (found.length > 1) throw new Error(`${found.length} windows titled ${title}`);
    return found[0];
  });
}

/** Colour depth of an X window: 32 means it has an alpha channel. */
/** Which of a window's corner pixels, a pixel just inside each corner's curve and its middle lie within its shape. */
async function cornersCut(xid: number, width: number, height: number): Promise<Record<string, boolean>> {
  const shape = await windowShape(xid);
  const right = width - 1;
  const bottom = height - 1;
  return {
    corners: [inShape(shape, 0, 0), inShape(shape, right, 0), inShape(shape, 0, bottom), inShape(shape, right, bottom)].some(Boolean),
    curves: [inShape(shape, 7, 7), inShape(shape, right - 7, 7), inShape(shape, 7, bottom - 7), inShape(shape, right - 7, bottom - 7)].every(Boolean),
    edges: [inShape(shape, 24, 0), inShape(shape, 0, 24), inShape(shape, right - 24, bottom), inShape(shape, right, bottom - 24)].every(Boolean),
    middle: inShape(shape, width >> 1, height >> 1),
  };
}

/** The window's _NET_WM_WINDOW_OPACITY, or null when it has none (fully opaque). */
async function windowOpacity(xid: number): Promise<number | null> {
  const { stdout } = await exec('xprop', ['-id', String(xid), '_NET_WM_WINDOW_OPACITY'], { encoding: 'utf8' });
  const value = /= (\d+)/.exec(stdout)?.[1];
  return value === undefined ? null : Number(value);
}

async function depth(xid: number): Promise<number> {
  const { stdout } = await exec('xwininfo', ['-id', String(xid)], { encoding: 'utf8' });
  return Number(/^\s*Depth:\s*(\d+)/m.exec(stdout)?.[1]);
}

const WIDGET = 'widget-today';
const WIDGET_PAGE = 'widget.html?kind=today';

async function labelsOf(app: DrivenApp): Promise<string[]> {
  return ((await value(app, 'main', 'host:core:window|get_all_windows')) as string[]).slice().sort();
}

/** Waits for the page of `label` to have kept at least `count` payloads of `event`, and answers them. */
async function keptCount(app: DrivenApp, label: Label, event: string, count: number): Promise<unknown[]> {
  return waitFor(`${count} ${event} in ${label}`, async () => {
    const got = await kept(app, label, event);
    return got.length >= count ? got : undefined;
  });
}

export const hostServices: Scenario[] = [
  {
    name: 'a page shows and hides other windows by label; window reads agree with the X server',
    async run(ctx) {
      const app = await ctx.driven();
      await app.quietHub();
      const screen = await screenSize();
      checkEqual(await labelsOf(app), [...LABELS].sort(), 'get_all_windows');
      const monitors = (await value(app, 'main', 'host:core:window|available_monitors')) as Array<{ name: unknown }>;
      const name = monitors[0]?.name;
      check(typeof name === 'string', `monitor name ${JSON.stringify(name)}`);
      const monitor = { name, position: { x: 0, y: 0 }, size: screen, scaleFactor: 1 };
      checkEqual<unknown>(monitors, [monitor], 'available_monitors');
      checkEqual(await value(app, 'main', 'host:core:window|monitor_from_point', { x: 10, y: screen.height - 1 }), monitor, 'monitor_from_point on the screen');
      checkEqual(await value(app, 'main', 'host:core:window|monitor_from_point', { x: screen.width + 5, y: 0 }), null, 'monitor_from_point off the screen');
      await movePointer(321, 123);
      checkEqual(await value(app, 'main', 'host:core:window|cursor_position'), { x: 321, y: 123 }, 'cursor_position');
      // Without a label the caller's own window is meant: main, hidden.
      checkEqual(await value(app, 'main', 'host:core:window|title'), WINDOWS.main.title, 'title of the caller');
      checkEqual(await value(app, 'main', 'host:core:window|is_visible'), false, 'is_visible of the caller');

      for (const [i, label] of (['capture', 'hub'] as const).entries()) {
        checkEqual(await value(app, 'main', 'host:core:window|show', { label }), null, `show ${label}`);
        const xid = await windowOf(label, app.pid);
        const info = await shown(xid);
        checkEqual(await value(app, 'main', 'host:core:window|is_visible', { label }), true, `is_visible ${label} when shown`);
        checkEqual(await value(app, 'main', 'host:core:window|title', { label }), WINDOWS[label].title, `title ${label}`);
        checkEqual(await value(app, 'main', 'host:core:window|outer_position', { label }), { x: info.x, y: info.y }, `outer_position ${label}`);
        checkEqual(await value(app, 'main', 'host:core:window|outer_size', { label }), { width: info.width, height: info.height }, `outer_size ${label}`);
        checkEqual(await value(app, 'main', 'host:core:window|current_monitor', { label }), monitor, `current_monitor ${label}`);
        // Moved from outside: the read follows the X server, not what the host last set.
        const to = { x: 17 + i, y: 23 + i };
        await moveWindow(xid, to.x, to.y);
        await waitFor(`outer_position of ${label} at ${to.x},${to.y}`, async () => {
          const at = (await value(app, 'main', 'host:core:window|outer_position', { label })) as Xy;
          return at.x === to.x && at.y === to.y ? true : undefined;
        });
        checkEqual(await value(app, 'main', 'host:core:window|hide', { label }), null, `hide ${label}`);
        await hidden(xid);
        checkEqual(await value(app, 'main', 'host:core:window|is_visible', { label }), false, `is_visible ${label} when hidden`);
      }
      checkEqual(await refusal(app, 'main', 'host:core:window|show', { label: 'Capture' }), 'window not found', 'show of no such window');
      checkEqual((await findWindows(WINDOWS.alert.title, app.pid)).length, 0, 'alert was never shown, so has no X window');
    },
  },
  {
    name: 'a widget window made by the hub has its options, moves, resizes, changes layer, lets clicks through and is destroyed',
    timeoutMs: 45_000,
    async run(ctx) {
      const app = await ctx.driven();
      await app.quietHub();
      const pages = new MadePages(app);
      await app.inPage('main', KEEP_EVENTS);
      checkEqual(await createWindow(app, 'hub', widgetOptions(WIDGET, 'today')), { status: 200, value: null }, 'create_webview_window');
      checkEqual(await keptCount(app, 'hub', 'window:created', 1), [{ label: WIDGET }], 'window:created in the hub');
      const xid = await windowTitled(WIDGET, app.pid);
      const info = await shown(xid);
      checkEqual({ width: info.width, height: info.height }, { width: 320, height: 200 }, 'size of the new window');
      checkEqual(await depth(xid), 32, 'colour depth of a transparent window');
      const roundCorners = { corners: false, curves: true, edges: true, middle: true };
      checkEqual(await cornersCut(xid, 320, 200), roundCorners, 'corners cut round by the window shape');
      const hints = await windowHints(xid);
      check(hints.undecorated, 'the widget window asks for decorations');
      checkEqual(
        hints.states.filter((s) => /ABOVE|BELOW|SKIP_TASKBAR/.test(s)).sort(),
        ['_NET_WM_STATE_ABOVE', '_NET_WM_STATE_SKIP_TASKBAR'],
        'window states',
      );
      checkEqual([hints.minSize, hints.maxSize], [[320, 200], [320, 200]], 'fixed size hints of a window that cannot be resized');
      checkEqual(await labelsOf(app), [...LABELS, WIDGET].sort(), 'get_all_windows with the widget');

      // Its own page hears its own moves and resizes.
      await pages.inPage(WIDGET_PAGE, KEEP_EVENTS);
      for (const event of ['window:moved', 'window:resized']) await pages.inPage(WIDGET_PAGE, LISTEN, [event]);
      await app.inPage('main', LISTEN, ['window:moved']);
      checkEqual(await value(app, 'hub', 'host:core:window|set_position', { label: WIDGET, x: 210, y: 130, unit: 'physical' }), null, 'set_position');
      await waitFor('the widget at 210,130', async () => {
        const w = await windowInfo(xid);
        return w.x === 210 && w.y === 130 ? true : undefined;
      });
      await waitFor('window:moved to 210,130 in the widget page', async () => {
        const moves = await pages.inPage<Xy[]>(WIDGET_PAGE, KEPT, ['window:moved']);
        return moves.some((m) => m.x === 210 && m.y === 130) ? true : undefined;
      });
      checkEqual(await value(app, 'hub', 'host:core:window|set_size', { label: WIDGET, width: 360, height: 240, unit: 'logical' }), null, 'set_size');
      await waitFor('the widget at 360x240', async () => {
        const w = await windowInfo(xid);
        return w.width === 360 && w.height === 240 ? true : undefined;
      });
      checkEqual(await value(app, 'hub', 'host:core:window|outer_size', { label: WIDGET }), { width: 360, height: 240 }, 'outer_size after set_size');
      checkEqual(await cornersCut(xid, 360, 240), roundCorners, 'corners cut round at the new size');
      await waitFor('window:resized to 360x240 in the widget page', async () => {
        const sizes = await pages.inPage<Size[]>(WIDGET_PAGE, KEPT, ['window:resized']);
        return sizes.some((s) => s.width === 360 && s.height === 240) ? true : undefined;
      });
      checkEqual(await kept(app, 'main', 'window:moved'), [], 'window:moved heard by main');

      // Layers, set as a widget sync sets them: bottom, then top, then show. With no window
      // manager on this X server a mapped window's layer cannot change, so the flags are set
      // while it is hidden and read from the states it is mapped with.
      for (const top of [false, true]) {
        await value(app, 'hub', 'host:core:window|hide', { label: WIDGET });
        await hidden(xid);
        checkEqual(await value(app, 'hub', 'host:core:window|set_always_on_bottom', { label: WIDGET, value: !top }), null, 'set_always_on_bottom');
        checkEqual(await value(app, 'hub', 'host:core:window|set_always_on_top', { label: WIDGET, value: top }), null, 'set_always_on_top');
        checkEqual(await value(app, 'hub', 'host:core:window|is_always_on_top', { label: WIDGET }), top, 'is_always_on_top');
        await value(app, 'hub', 'host:core:window|show', { label: WIDGET });
        await shown(xid);
        const states = (await windowHints(xid)).states.filter((s) => /ABOVE|BELOW/.test(s));
        checkEqual(states, [top ? '_NET_WM_STATE_ABOVE' : '_NET_WM_STATE_BELOW'], `layer states with top ${top}`);
      }

      // Opacity: the whole window's, for a compositing manager to apply; 1 is no property at all.
      checkEqual(await value(app, 'hub', 'host:core:window|set_opacity', { label: WIDGET, value: 0.5 }), null, 'set_opacity 0.5');
      checkEqual(await windowOpacity(xid), 0x7fffffff, '_NET_WM_WINDOW_OPACITY at 0.5');
      checkEqual(
        await refusal(app, 'hub', 'host:core:window|set_opacity', { label: WIDGET, value: 1.5 }),
        'invalid args `value` for command `set_opacity`: out of range',
        'set_opacity above 1',
      );
      checkEqual(await windowOpacity(xid), 0x7fffffff, '_NET_WM_WINDOW_OPACITY after a refused change');
      checkEqual(await value(app, 'hub', 'host:core:window|set_opacity', { label: WIDGET, value: 1 }), null, 'set_opacity 1');
      checkEqual(await windowOpacity(xid), null, '_NET_WM_WINDOW_OPACITY at 1');

      // Click-through: a click on the window reaches its page only while it is off.
      await pages.inPage(WIDGET_PAGE, COUNT_PRESSES);
      const at = await windowInfo(xid);
      const click = async () => {
        await movePointer(at.x + at.width / 2, at.y + at.height / 2);
        await exec('xdotool', ['click', '1']);
      };
      const presses = () => pages.inPage<number>(WIDGET_PAGE, 'return window.__e2ePresses;');
      const pressesToBe = (n: number) => waitFor(`${n} presses in the widget page`, async () => ((await presses()) === n ? true : undefined));
      await click();
      await pressesToBe(1);
      checkEqual(await value(app, 'hub', 'host:core:window|set_ignore_cursor_events', { label: WIDGET, value: true }), null, 'set_ignore_cursor_events true');
      await click();
      await sleep(300);
      checkEqual(await presses(), 1, 'presses in the widget page after a click through it');
      checkEqual(await value(app, 'hub', 'host:core:window|set_ignore_cursor_events', { label: WIDGET, value: false }), null, 'set_ignore_cursor_events false');
      await click();
      await pressesToBe(2);

      checkEqual(await value(app, 'hub', 'host:core:window|destroy', { label: WIDGET }), null, 'destroy');
      await waitFor('no X window titled widget-today', async () => ((await findWindows(WIDGET, app.pid)).length === 0 ? true : undefined));
      await waitFor('get_all_windows without the widget', async () =>
        JSON.stringify(await labelsOf(app)) === JSON.stringify([...LABELS].sort()) ? true : undefined,
      );
      checkEqual(await kept(app, 'main', 'window:created'), [], 'window:created heard by main');
      check(app.alive(), 'the app ended');
    },
  },
  {
    name: 'a window label already in use and a page from outside are refused, with window:creation-error to the caller',
    async run(ctx) {
      const app = await ctx.driven();
      await app.quietHub();
      checkEqual(await createWindow(app, 'hub', widgetOptions(WIDGET, 'today')), { status: 200, value: null }, 'first create_webview_window');
      await keptCount(app, 'hub', 'window:created', 1);
      const xid = await windowTitled(WIDGET, app.pid);
      await shown(xid);

      const inUse = `a window labelled ${WIDGET} already exists`;
      checkEqual(await createWindow(app, 'hub', widgetOptions(WIDGET, 'focus')), { status: 400, value: inUse }, 'second window with the label');
      const outside = 'only the application\'s own pages can be opened';
      const urls = ['https://example.com', '//example.com/widget.html', 'file:///etc/hostname', 'javascript:alert(1)'];
      for (const url of urls) {
        checkEqual(
          await createWindow(app, 'hub', widgetOptions('widget-focus', 'focus', { url })),
          { status: 400, value: outside },
          `create_webview_window with url ${url}`,
        );
      }
      const errors = await keptCount(app, 'hub', 'window:creation-error', 1 + urls.length);
      checkEqual(
        errors,
        [{ label: WIDGET, error: inUse }, ...urls.map(() => ({ label: 'widget-focus', error: outside }))],
        'window:creation-error payloads',
      );
      await sleep(300);
      checkEqual(await kept(app, 'hub', 'window:created'), [{ label: WIDGET }], 'window:created after the refusals');
      checkEqual(await labelsOf(app), [...LABELS, WIDGET].sort(), 'get_all_windows after the refusals');
      checkEqual(await findWindows(WIDGET, app.pid), [xid], 'X windows titled widget-today');
      checkEqual(await findWindows('widget-focus', app.pid), [], 'X windows titled widget-focus');
      // The window that was there keeps its page.
      checkEqual(await new MadePages(app).inPage(WIDGET_PAGE, 'return location.search;'), '?kind=today', 'page of the first window');
    },
  },
  {
    name: 'host commands run only for the eleven window labels and only when granted; native commands run for every own page',
    timeoutMs: 45_000,
    async run(ctx) {
      const app = await ctx.driven();
      await app.quietHub();
      const pages = new MadePages(app);
      // Each made from main: two labels outside the set and one widget label inside it.
      const made = [
        { label: 'widget-x', url: 'widget.html?kind=x', granted: false },
        { label: 'Main', url: 'widget.html?kind=Main', granted: false },
        { label: 'widget-focus', url: 'widget.html?kind=focus', granted: true },
      ];
      for (const [i, { label, url }] of made.entries()) {
        checkEqual(await createWindow(app, 'main', { ...widgetOptions(label, 'x'), url, x: 40 * i, y: 300 }), { status: 200, value: null }, `create ${label}`);
      }
      await keptCount(app, 'main', 'window:created', made.length);
      const capture = async () => (await findWindows(WINDOWS.capture.title, app.pid))[0];

      const hostCalls: Array<[string, Record<string, unknown>]> = [
        ['host:core:window|show', { label: 'capture' }],
        ['host:core:window|is_visible', {}],
        ['host:core:event|listen', { event: 'window:moved' }],
        ['host:core:app|version', {}],
        ['host:core:webview|create_webview_window', { options: widgetOptions('widget-checkin', 'checkin') }],
        ['host:core:path|join', { paths: ['a', 'b'] }],
        ['host:window-state|filename', {}],
      ];
      for (const { label, url } of made.filter((m) => !m.granted)) {
        for (const [command, args] of hostCalls) {
          checkEqual(await pages.invoke(url, command, args), { status: 400, value: notAllowed(command) }, `${command} from ${label}`);
        }
      }
      await sleep(300);
      const captureXid = await capture();
      check(captureXid === undefined || !(await windowInfo(captureXid)).mapped, 'a refused show showed capture');
      checkEqual(await labelsOf(app), [...LABELS, ...made.map((m) => m.label)].sort(), 'windows after the refused create');

      // Granted to a widget label: the same calls run.
      const focus = 'widget.html?kind=focus';
      checkEqual(await pages.invoke(focus, 'host:core:window|is_visible', {}), { status: 200, value: true }, 'is_visible from widget-focus');
      checkEqual(await pages.invoke(focus, 'host:core:path|join', { paths: ['a', 'b'] }), { status: 200, value: 'a/b' }, 'join from widget-focus');
      checkEqual(await pages.invoke(focus, 'host:core:window|show', { label: 'alert' }), { status: 200, value: null }, 'show alert from widget-focus');
      await shown(await windowOf('alert', app.pid));

      // Native commands are not host commands: they run for the refused labels too.
      checkEqual(await pages.invoke('widget.html?kind=x', 'open_window', { label: 'capture' }), { status: 200, value: null }, 'open_window from widget-x');
      await shown(await windowOf('capture', app.pid));
      const idle = await pages.invoke('widget.html?kind=Main', 'idle_seconds');
      check(idle.status === 200 && typeof idle.value === 'number', `idle_seconds from Main: ${JSON.stringify(idle)}`);
      checkEqual(await pages.invoke('widget.html?kind=Main', 'frobnicate'), { status: 400, value: 'Command frobnicate not found' }, 'unknown native command from Main');

      // From main: commands no page is granted, and host commands that do not exist, fail the
      // check before anything looks for them.
      const never: Array<[string, Record<string, unknown>]> = [
        ['host:core:window|set_title', { title: 'changed' }],
        ['host:core:window|close', {}],
        ['host:core:window|minimize', {}],
        ['host:core:window|create', { label: 'widget' }],
        ['host:core:webview|webview_close', {}],
        ['host:core:app|exit', { code: 3 }],
        ['host:global-shortcut|register', { shortcuts: ['Ctrl+Q'] }],
        ['host:core:window|frobnicate', {}],
        ['host:core:nope|show', {}],
        ['host:core|show', {}],
        ['host:core:window|Show', { label: 'capture' }],
      ];
      for (const [command, args] of never) {
        checkEqual(await app.invoke('main', command, args), { status: 400, value: notAllowed(command) }, `${command} from main`);
      }
      checkEqual(await app.invoke('main', 'frobnicate'), { status: 400, value: 'Command frobnicate not found' }, 'unknown native command from main');
      checkEqual(await value(app, 'main', 'host:core:window|title'), WINDOWS.main.title, 'title of main after the refused set_title');
      checkEqual(await labelsOf(app), [...LABELS, ...made.map((m) => m.label)].sort(), 'windows after the refusals');
      check(app.alive(), 'the app ended');
    },
  },
  {
    name: 'application facts, the default icon, images from pixels, closed resources and the data folder',
    async run(ctx) {
      const profile = ctx.profile();
      const app = await ctx.driven(profile);
      checkEqual(await value(app, 'main', 'host:core:app|version'), '0.1.0', 'version');
      checkEqual(await value(app, 'main', 'host:core:app|name'), 'Velmora', 'name');
      checkEqual(await value(app, 'main', 'host:core:app|identifier'), APP_ID, 'identifier');

      const icon = await value(app, 'main', 'host:core:app|default_window_icon');
      check(typeof icon === 'number', `default_window_icon gave ${JSON.stringify(icon)}`);
      checkEqual(await value(app, 'main', 'host:core:image|size', { rid: icon }), { width: 32, height: 32 }, 'size of the icon');
      const pixels = (await value(app, 'main', 'host:core:image|rgba', { rid: icon })) as number[];
      checkEqual(pixels.length, 32 * 32 * 4, 'bytes of the icon');
      check(pixels.some((b, i) => i % 4 === 3 && b > 0), 'the icon is wholly transparent');

      // Distinct bytes, odd sizes: a row or channel out of place would show.
      const [width, height] = [3, 2];
      const rgba = Array.from({ length: width * height * 4 }, (_, i) => (i * 37 + 11) % 256);
      const rid = await value(app, 'main', 'host:core:image|from_pixels', { rgba, width, height });
      check(typeof rid === 'number' && rid !== icon, `from_pixels gave ${JSON.stringify(rid)}`);
      checkEqual(await value(app, 'main', 'host:core:image|size', { rid }), { width, height }, 'size of the made image');
      checkEqual(await value(app, 'main', 'host:core:image|rgba', { rid }), rgba, 'pixels of the made image');
      checkEqual(await refusal(app, 'main', 'host:core:image|from_pixels', { rgba: rgba.slice(1), width, height }), 'invalid args `rgba` for command `from_pixels`', 'from_pixels with a byte short');

      checkEqual(await value(app, 'main', 'host:core:resources|close', { rid }), null, 'close');
      checkEqual(await refusal(app, 'main', 'host:core:image|size', { rid }), 'image not found', 'size after close');
      checkEqual(await refusal(app, 'main', 'host:core:image|rgba', { rid }), 'image not found', 'rgba after close');
      checkEqual(await refusal(app, 'main', 'host:core:resources|close', { rid }), 'resource not found', 'close again');
      // Closing one image leaves the others.
      checkEqual(await value(app, 'main', 'host:core:image|size', { rid: icon }), { width: 32, height: 32 }, 'size of the icon after the close');

      const appData = await value(app, 'main', 'host:core:path|resolve_directory', { directory: 'appData' });
      check(typeof appData === 'string' && appData.endsWith(`/${APP_ID}`), `appData is ${JSON.stringify(appData)}`);
      checkEqual(appData, profile.dataDir, 'appData');
      checkEqual(
        await value(app, 'main', 'host:core:path|resolve_directory', { directory: 'appData', path: 'logs/today.txt' }),
        `${profile.dataDir}/logs/today.txt`,
        'appData with a path',
      );
      checkEqual(await refusal(app, 'main', 'host:core:path|resolve_directory', { directory: 'desktop' }), 'unknown folder desktop', 'an unknown folder');
    },
  },
  {
    name: 'a label is free as soon as destroy has answered: destroy, list and create again, thirty times over',
    async run(ctx) {
      const app = await ctx.driven();
      await app.quietHub();
      checkEqual(await createWindow(app, 'hub', widgetOptions(WIDGET, 'today')), { status: 200, value: null }, 'create_webview_window');
      await keptCount(app, 'hub', 'window:created', 1);
      const rounds = await app.inPage<Array<{ destroyed: CommandAnswer; listed: CommandAnswer; created: CommandAnswer }>>(
        'hub',
        `const call = async (command, args) => {
           const response = await fetch('ipc://localhost/' + encodeURIComponent(command),
             { method: 'POST', body: JSON.stringify(args) });
           return { status: response.status, value: JSON.parse(await response.text()) };
         };
         const options = arguments[0];
         const rounds = [];
         for (let i = 0; i < 30; i++) {
           const destroyed = await call('host:core:window|destroy', { label: options.label });
           const listed = await call('host:core:window|get_all_windows', {});
           const created = await call('host:core:webview|create_webview_window', { options });
           rounds.push({ destroyed, listed, created });
         }
         return rounds;`,
        [widgetOptions(WIDGET, 'today')],
      );
      for (const [i, round] of rounds.entries()) {
        const listed = round.listed.value as string[];
        checkEqual(
          { destroyed: round.destroyed, listed: listed.includes(WIDGET), created: round.created },
          { destroyed: { status: 200, value: null }, listed: false, created: { status: 200, value: null } },
          `round ${i + 1}: destroy answer, the label still listed after it, create answer`,
        );
      }
      await waitFor('one X window titled widget-today', async () => ((await findWindows(WIDGET, app.pid)).length === 1 ? true : undefined));
    },
  },
];
