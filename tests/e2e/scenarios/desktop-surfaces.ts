// The desktop surfaces the hub drives, end to end against the fake server: the alert window, the
// notifications and the tray (through the notification server and tray watcher doubles), quick
// capture behind the hotkey, and a widget window.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { type DrivenApp, windowOf } from '../app';
import { FakeServer, type LoggedRequest } from '../fakeServer';
import type { Scenario, ScenarioContext } from '../runner';
import { hubResult, startSignedIn, waitForHubState } from '../session';
import { check, checkEqual, sleep, waitFor } from '../wait';
import { centredOn, movePointer, pressKeys, screenSize, windowHints, windowInfo } from '../x11';
import { requestClose } from '../x11-tools';
import { Doubles, gdbus } from './desktop-services';

const run = promisify(execFile);

const MINUTE = 60_000;

async function mapped(app: DrivenApp, label: 'alert' | 'capture'): Promise<boolean> {
  return (await windowInfo(await windowOf(label, app.pid))).mapped;
}

function waitMapped(app: DrivenApp, label: 'alert' | 'capture', shown: boolean, timeoutMs = 5000): Promise<true> {
  return waitFor(`${label} to be ${shown ? 'shown' : 'hidden'}`, async () => ((await mapped(app, label)) === shown ? true : undefined), timeoutMs);
}

/** The requests of one operation that reached the server, in order. */
async function requestsOf(server: FakeServer, operation: string): Promise<LoggedRequest[]> {
  return (await server.requests()).filter((r) => r.operation === operation);
}

function waitRequest(server: FakeServer, operation: string, accept: (r: LoggedRequest) => boolean = () => true): Promise<LoggedRequest> {
  return waitFor(`${operation} at the server`, async () => (await requestsOf(server, operation)).find(accept));
}

/** What a notification server with body markup shows for a body: the markup read back as text. */
function shownText(markup: string): string {
  return markup.replace(/&(lt|gt|quot|apos|amp);/g, (_, name: string) => ({ lt: '<', gt: '>', quot: '"', apos: "'", amp: '&' })[name]!);
}

const notifications = (doubles: Doubles) => doubles.lines().filter((l) => l.method === 'Notify');

/** A reminder due at the server's next step, pushed by moving its clock past it. */
async function fireDue(server: FakeServer): Promise<void> {
  await server.control('POST', 'clock', { advanceMs: MINUTE + 1000 });
}

async function alertState(app: DrivenApp): Promise<{ reminderId: string; step: number } | null> {
  const state = await hubResult<{ live: { alert: { reminderId: string; step: number } | null } }>(app, 'main', 'getState');
  return state.live.alert;
}

async function signedIn(ctx: ScenarioContext, seed: Record<string, unknown>) {
  const doubles = await Doubles.start(ctx);
  const server = await FakeServer.start(ctx);
  const { app, seeded, profile } = await startSignedIn(ctx, server, { seed: { locale: 'en', ...seed } });
  await waitForHubState(app, 'the account language', (s) => s.locale === 'en');
  return { doubles, server, app, seeded, profile };
}

/** The app's tray as the watcher double sees it: its properties, its menu and clicks on it. */
async function trayOf(doubles: Doubles) {
  const item = await waitFor('the tray at the watcher', () => doubles.lines().findLast((l) => l.method === 'RegisterStatusNotifierItem')?.item);
  const property = (name: string) =>
    gdbus('--dest', item.bus, '--object-path', item.path, '--method', 'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', name);
  const menuPath = /objectpath '([^']+)'/.exec(await property('Menu'))![1]!;
  const layout = () => gdbus('--dest', item.bus, '--object-path', menuPath, '--method', 'com.canonical.dbusmenu.GetLayout', '0', '@i -1', "['label']");
  const click = async (label: string) => {
    const text = await layout();
    const found = [...text.matchAll(/<\((\d+), \{'label': <'([^']*)'>/g)].find((m) => m[2]!.startsWith(label));
    check(found !== undefined, `no menu item "${label}" in ${text}`);
    await gdbus('--dest', item.bus, '--object-path', menuPath, '--method', 'com.canonical.dbusmenu.Event', found![1]!, 'clicked', '<int32 0>', '0');
  };
  return { property, layout, click };
}

const inAMinute = () => new Date(Date.now() + MINUTE).toISOString();

export const desktopSurfaces: Scenario[] = [
  {
    name: 'a critical reminder shows the alert centred and no notification; Done acknowledges and hides it; one settled elsewhere hides too',
    timeoutMs: 60_000,
    async run(ctx) {
      const { doubles, server, app, seeded } = await signedIn(ctx, {
        reminders: [
          { message: 'Leave for the dentist <now> & "hurry"', level: 'critical', fireAt: inAMinute() },
          { message: 'Call back the school', level: 'critical', fireAt: new Date(Date.now() + 3 * MINUTE).toISOString() },
        ],
      });
      const [first, second] = seeded.ids['reminders']!;
      const screen = await screenSize();
      await movePointer(200, 150);
      await fireDue(server);
      await waitMapped(app, 'alert', true);
      const info = await windowInfo(await windowOf('alert', app.pid));
      checkEqual({ x: info.x, y: info.y }, centredOn({ x: 0, y: 0, ...screen }, info), 'alert position');
      check((await windowHints(await windowOf('alert', app.pid))).states.includes('_NET_WM_STATE_ABOVE'), 'the alert is not kept above');
      checkEqual(
        await app.inPage<string>('alert', `return document.getElementById('alert-message').textContent;`),
        'Leave for the dentist <now> & "hurry"',
        'alert message',
      );
      await sleep(500);
      checkEqual(notifications(doubles).length, 0, 'notifications for a critical reminder');

      await app.inPage('alert', `document.querySelector('.actions button.primary').click(); return null;`);
      const ack = await waitRequest(server, 'ack', (r) => r.path.includes(first!));
      checkEqual(ack.body, { action: 'done' }, 'acknowledgement body');
      await waitMapped(app, 'alert', false);

      // The second fires two minutes on; it is settled on another device.
      await server.control('POST', 'clock', { advanceMs: 2 * MINUTE });
      await waitMapped(app, 'alert', true);
      checkEqual((await alertState(app))?.reminderId, second, 'the second alert');
      check((await windowHints(await windowOf('alert', app.pid))).states.includes('_NET_WM_STATE_ABOVE'), 'the alert shown again is not kept above');
      checkEqual((await server.api('POST', `/reminders/${second}/ack`, seeded.token, { action: 'cancel' })).status, 200, 'ack elsewhere');
      await waitMapped(app, 'alert', false);
    },
  },
  {
    name: 'an important reminder notifies; its escalation raises the alert once; a closed alert stays closed; a greeting after a reconnect clears a stale one',
    timeoutMs: 90_000,
    async run(ctx) {
      const message = 'Pay <rent> & "call" Mom\'s bank';
      const { doubles, server, app, seeded } = await signedIn(ctx, {
        reminders: [{ message, level: 'important', step: 1, fireAt: inAMinute() }],
      });
      const [reminder] = seeded.ids['reminders']!;
      await fireDue(server);
      const notify = await waitFor('the notification', () => notifications(doubles)[0]);
      checkEqual(notify.args[3], 'Reminder', 'notification title');
      checkEqual(shownText(String(notify.args[4])), message, 'notification body as the server shows it');
      check(!(await mapped(app, 'alert').catch(() => false)), 'the alert shows for an important reminder at step 1');

      // Important reminders escalate every two minutes: step 2 raises the alert.
      await server.control('POST', 'clock', { advanceMs: 2 * MINUTE + 1000 });
      await waitMapped(app, 'alert', true);
      await requestClose(await windowOf('alert', app.pid));
      await waitMapped(app, 'alert', false);
      await server.control('POST', 'clock', { advanceMs: 2 * MINUTE + 1000 });
      await waitFor('step 3 in the hub', async () => ((await alertState(app))?.step === 3 ? true : undefined));
      await sleep(500);
      check(!(await mapped(app, 'alert')), 'the closed alert was shown again by step 3');
      checkEqual(notifications(doubles).length, 1, 'notifications after the escalations');

      // Settled while the client is away: the greeting of the next connection clears the alert.
      await server.fail({ operation: 'live', status: 503 });
      await server.closeLive({ terminate: true });
      await waitForHubState(app, 'the live channel down', (s) => !s.live.connected);
      checkEqual((await server.api('POST', `/reminders/${reminder}/ack`, seeded.token, { action: 'done' })).status, 200, 'ack elsewhere');
      check((await alertState(app)) !== null, 'the alert went before the client heard anything');
      await server.clearFailures();
      // The system reporting the network back makes the hub reconnect at once.
      await app.inPage('hub', `window.dispatchEvent(new Event('online')); return null;`);
      await waitFor('the stale alert cleared', async () => ((await alertState(app)) === null ? true : undefined), 10_000);
    },
  },
  {
    name: 'quick capture: "focus 25" starts focus; a capture refused for good stays in the box; one while the server is down shows queued and hides after 1.5 s',
    timeoutMs: 45_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const { app } = await startSignedIn(ctx, server, { seed: { locale: 'en' } });
      await waitForHubState(app, 'the account language', (s) => s.locale === 'en');
      await pressKeys('ctrl+shift+space');
      await waitMapped(app, 'capture', true);
      await waitFor('the capture input focused', () =>
        app.inPage<boolean>('capture', `return document.hasFocus() && document.activeElement === document.querySelector('input') || undefined;`),
      );
      await run('xdotool', ['type', '--delay', '20', 'focus 25']);
      await run('xdotool', ['key', 'Return']);
      const start = await waitRequest(server, 'nowAction');
      checkEqual(start.body, { action: 'start_focus', minutes: 25 }, 'focus start');
      await waitMapped(app, 'capture', false);

      const hint = () => app.inPage<string>('capture', `return document.querySelector('.command-hint').textContent;`);
      const typed = () => app.inPage<string>('capture', `return document.querySelector('input').value;`);
      await server.fail({ operation: 'capture', status: 422, code: 'VALIDATION', times: 1 });
      await pressKeys('ctrl+shift+space');
      await waitMapped(app, 'capture', true);
      await run('xdotool', ['type', '--delay', '20', 'call Dana']);
      await run('xdotool', ['key', 'Return']);
      await waitFor('the failure in the box', async () => ((await hint()) === 'That didn’t work, trying again in a moment' ? true : undefined));
      checkEqual(await typed(), 'call Dana', 'the refused text in the box');
      await sleep(2000);
      check(await mapped(app, 'capture'), 'the capture window hid after a refused capture');
      await run('xdotool', ['key', 'ctrl+a', 'BackSpace']);

      await server.fail({ operation: 'capture', drop: true });
      await run('xdotool', ['type', '--delay', '20', 'buy milk']);
      await run('xdotool', ['key', 'Return']);
      const queued = await waitFor('the queued text', async () => {
        const text = await hint();
        return text.startsWith('Saved;') ? text : undefined;
      });
      const shownAt = Date.now();
      checkEqual(queued, 'Saved; it’ll be sent when the connection is back', 'hint after the capture');
      checkEqual(await typed(), '', 'the box after the capture');
      await waitMapped(app, 'capture', false, 4000);
      const after = Date.now() - shownAt;
      check(after >= 1200, `capture hid ${after} ms after the queued text`);
    },
  },
  {
    name: 'the today widget is made at its size, below other windows, unfocused; moved, it comes back there after a restart',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const { app, profile } = await startSignedIn(ctx, server);
      await hubResult(app, 'main', 'setWidgets', [{ today: { enabled: true } }]);
      const xid = await windowOf('widget-today', app.pid);
      const info = await waitFor('widget-today shown', async () => {
        const w = await windowInfo(xid);
        return w.mapped ? w : undefined;
      });
      checkEqual([info.width, info.height], [300, 230], 'widget-today size');
      const hints = await windowHints(xid);
      check(hints.states.includes('_NET_WM_STATE_BELOW') && !hints.states.includes('_NET_WM_STATE_ABOVE'), `widget-today stacking: ${hints.states}`);
      check(hints.states.includes('_NET_WM_STATE_SKIP_TASKBAR'), 'widget-today has a taskbar entry');
      // Not focused when it appears, yet it takes the focus when the user clicks it.
      const props = (await run('xprop', ['-id', String(xid), 'WM_HINTS', '_NET_WM_USER_TIME'])).stdout;
      check(/accepts input or input focus: True/.test(props), `widget-today refuses input focus: ${props}`);
      check(/_NET_WM_USER_TIME\(CARDINAL\) = 0/.test(props), `widget-today asks for the focus when mapped: ${props}`);
      checkEqual((await app.invoke('widget-today', 'host:core:window|is_focused')).value, false, 'widget-today focused');

      await run('xdotool', ['windowmove', '--sync', String(xid), '120', '140']);
      await sleep(1500);
      void app.invoke('hub', 'quit').catch(() => undefined);
      checkEqual(await app.exitCode(), 0, 'exit code');

      const again = await ctx.driven(profile);
      const back = await windowOf('widget-today', again.pid);
      const moved = await waitFor('widget-today shown again', async () => {
        const w = await windowInfo(back);
        return w.mapped ? w : undefined;
      });
      checkEqual([moved.x, moved.y], [120, 140], 'widget-today position after the restart');
    },
  },
  {
    name: 'the tray: quiet posts /quiet and reads "until HH:MM"; quit ends the app with 0',
    timeoutMs: 45_000,
    async run(ctx) {
      const { doubles, server, app } = await signedIn(ctx, {});
      const tray = await trayOf(doubles);
      await tray.click('Quiet for an hour');
      const quiet = await waitRequest(server, 'quiet');
      checkEqual(quiet.body, { minutes: 60 }, 'quiet body');
      const until = await waitFor('the quiet end in the menu', async () => /'Quiet until (\d\d:\d\d)'/.exec(await tray.layout())?.[1]);
      const state = await hubResult<{ quietUntil: string }>(app, 'main', 'getState');
      const local = new Date(state.quietUntil);
      checkEqual(until, `${String(local.getHours()).padStart(2, '0')}:${String(local.getMinutes()).padStart(2, '0')}`, 'quiet end shown');

      await tray.click('Quit');
      checkEqual(await app.exitCode(), 0, 'exit code after the tray quit');
    },
  },
  {
    name: "the tray's tooltip shows the now item's title from the server as plain text",
    async run(ctx) {
      const title = 'Draft <b>report</b> & "send"';
      const { doubles } = await signedIn(ctx, { tasks: [{ title, status: 'doing' }] });
      const tray = await trayOf(doubles);
      await waitFor('the now item in the tooltip', async () => ((await tray.property('Title')).includes(`'Now: ${title}'`) ? true : undefined));
    },
  },
];
