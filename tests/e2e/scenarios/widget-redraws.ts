// Widgets draw cleanly: after a day's worth of changes (a language switch, a theme switch, a hover
// over a button and away, a list change, a minute of the bar's timer) every widget window shows
// on screen exactly what a new window of it draws in the same state, under a compositing
// manager and without one, at an opacity below 1. Compared pixel by pixel on the X screen, as the
// user sees it.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { WidgetKind, widgetLabel, widgetPixelSize } from '../../../ui/src/shared/widgets/widgetRegistry';
import { type DrivenApp, type WidgetLabel, windowOf } from '../app';
import { Compositor } from '../compositor';
import { FakeServer } from '../fakeServer';
import { PageClock } from '../pageClock';
import type { Scenario, ScenarioContext } from '../runner';
import { crop, difference, type Pixels, type Region, settledScreen, writePng } from '../screenImage';
import { hubResult, startSignedIn, waitForHubState } from '../session';
import { findWindows, movePointer, screenSize, windowInfo } from '../x11';
import { check, sleep, waitFor } from '../wait';
import { widgetReady } from '../widgetReady';

const MINUTE = 60_000;
const OPACITY = 0.7;
/**
 * A pixel differs when a colour channel is more than this apart (of 255); a few may, where the
 * engine draws an anti-aliased edge a shade differently. Blending over an earlier picture gives
 * thousands.
 */
const TOLERANCE = 8;
const ALLOWED_PIXELS = 20;

const labelOf = (kind: WidgetKind) => widgetLabel(kind) as WidgetLabel;

/** Where each widget stands (logical pixels): side by side on a 1280 by 800 screen. */
const PLACES: Record<WidgetKind, { x: number; y: number }> = {
  nownext: { x: 10, y: 10 },
  focus: { x: 430, y: 10 },
  today: { x: 850, y: 10 },
  capture: { x: 10, y: 280 },
  braindump: { x: 430, y: 280 },
  checkin: { x: 850, y: 280 },
  reminder: { x: 10, y: 540 },
};

const SETTLED = `
  await document.fonts.ready;
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  await frame();
  await frame();
  return document.getAnimations().every((a) => a.playState !== 'running');`;

/** Waits until the widget's page has nothing left to draw: fonts in, no transition running. */
async function pageSettled(app: DrivenApp, kind: WidgetKind): Promise<void> {
  await waitFor(`${kind} settled`, async () => ((await app.inPage<boolean>(labelOf(kind), SETTLED)) ? true : undefined), 10_000);
}

async function allSettled(app: DrivenApp): Promise<void> {
  for (const kind of WidgetKind) await pageSettled(app, kind);
}

/** Makes every widget window and puts it in its place. */
async function openWidgets(app: DrivenApp): Promise<void> {
  const enabled = Object.fromEntries(WidgetKind.map((kind) => [kind, { enabled: true, size: 'medium' }]));
  await hubResult(app, 'main', 'setWidgets', [enabled]);
  for (const kind of WidgetKind) {
    await windowOf(labelOf(kind), app.pid);
    await app.invoke('hub', 'host:core:window|set_position', { label: labelOf(kind), ...PLACES[kind], unit: 'logical' });
  }
}

/** Waits until every widget shows its data in the language and theme given. */
async function widgetsShow(app: DrivenApp, expect: { lang: string; theme: string }): Promise<void> {
  for (const kind of WidgetKind) {
    await waitFor(
      `${kind} with its data`,
      async () =>
        (await app.inPage<boolean>(
          labelOf(kind),
          `const root = document.documentElement;
           return document.querySelector(arguments[0]) !== null && root.lang === arguments[1] && root.dataset.theme === arguments[2];`,
          [widgetReady[kind], expect.lang, expect.theme],
        ))
          ? true
          : undefined,
      15_000,
    );
  }
}

async function closeWidgets(app: DrivenApp): Promise<void> {
  const disabled = Object.fromEntries(WidgetKind.map((kind) => [kind, { enabled: false }]));
  await hubResult(app, 'main', 'setWidgets', [disabled]);
  for (const kind of WidgetKind) {
    await waitFor(`${kind} gone`, async () => ((await findWindows(labelOf(kind), app.pid)).length === 0 ? true : undefined), 10_000);
  }
}

/** Stops each widget page's time at `at` and waits until every page shows that moment. */
async function stopTime(app: DrivenApp, at: number): Promise<void> {
  for (const kind of WidgetKind) await PageClock.install(app, labelOf(kind), at);
  // The pages read the time at their next tick of the second.
  const stamp = `return String(new Date().getTime()) + '|' + (document.querySelector('.timer')?.textContent ?? '');`;
  let before = await app.inPage<string>('widget', stamp);
  await waitFor(
    'the bar at the stopped time',
    async () => {
      await sleep(1100);
      const after = await app.inPage<string>('widget', stamp);
      const same = after === before;
      before = after;
      return same ? true : undefined;
    },
    10_000,
  );
}

/** The widget windows' rectangles on screen. */
async function regions(app: DrivenApp): Promise<Record<WidgetKind, Region>> {
  const found = {} as Record<WidgetKind, Region>;
  for (const kind of WidgetKind) {
    const info = await windowInfo(await windowOf(labelOf(kind), app.pid));
    const expected = widgetPixelSize(kind, 'medium');
    check(info.width === expected.width && info.height === expected.height, `${kind} is ${info.width}×${info.height}, not ${expected.width}×${expected.height}`);
    found[kind] = { x: info.x, y: info.y, width: info.width, height: info.height };
  }
  return found;
}

/** The screen once everything has been drawn, the pointer out of the way. */
async function screenNow(app: DrivenApp): Promise<Pixels> {
  const screen = await screenSize();
  await movePointer(screen.width - 2, screen.height - 2);
  await allSettled(app);
  return settledScreen();
}

/** Hovers the first element matching `selector` in the widget's page, then leaves it. */
async function hoverAndLeave(app: DrivenApp, kind: WidgetKind, selector: string): Promise<void> {
  const label = labelOf(kind);
  const box = await app.inPage<{ x: number; y: number }>(
    label,
    `const r = document.querySelector(arguments[0]).getBoundingClientRect();
     return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };`,
    [selector],
  );
  const info = await windowInfo(await windowOf(label, app.pid));
  const hovered = (on: boolean) =>
    waitFor(`${selector} in ${kind} ${on ? 'hovered' : 'left'}`, async () =>
      (await app.inPage<boolean>(label, 'return document.querySelector(arguments[0]).matches(":hover");', [selector])) === on ? true : undefined,
    );
  await movePointer(info.x + box.x, info.y + box.y);
  await hovered(true);
  await pageSettled(app, kind);
  const screen = await screenSize();
  await movePointer(screen.width - 2, screen.height - 2);
  await hovered(false);
  await pageSettled(app, kind);
}

/** Ten minutes from now, or the last minute of the local day when that comes first. */
function laterToday(): string {
  const now = new Date();
  const lastMinute = new Date(now.getFullYear(), now.getMonth(), now.getDate(), 23, 59).getTime();
  return new Date(Math.max(now.getTime(), Math.min(now.getTime() + 10 * MINUTE, lastMinute))).toISOString();
}

/** Completes the first task the today widget lists, on the server, and waits for the list to lose it. */
async function completeTodayTask(app: DrivenApp, server: FakeServer, token: string): Promise<void> {
  const now = new Date();
  const from = new Date(now.getFullYear(), now.getMonth(), now.getDate()).toISOString();
  const to = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1).toISOString();
  type Item = { kind: string; id: string; title: string };
  const { value } = await server.api<{ items: Item[] }>('GET', `/agenda?from=${encodeURIComponent(from)}&to=${encodeURIComponent(to)}`, token);
  const listed = () => app.inPage<string[]>('widget-today', `return [...document.querySelectorAll('.wtext')].map((e) => e.textContent);`);
  const shown = await listed();
  const task = value.items.find((item) => item.kind === 'task' && shown.includes(item.title));
  check(task !== undefined, `the today widget lists no task: ${shown.join(', ')}`);
  const { status } = await server.api('PATCH', `/tasks/${task.id}`, token, { status: 'done' });
  check(status === 200, `completing ${task.title} answered ${status}`);
  await waitFor('the today widget without the completed task', async () => ((await listed()).includes(task.title) ? undefined : true), 10_000);
}

type Shots = { old: Pixels; fresh: Pixels };

/** Compares each widget's two pictures; keeps the pictures of those that differ. */
async function compare(shots: Shots, places: Record<WidgetKind, Region>, setting: string, out: string): Promise<string[]> {
  const faults: string[] = [];
  for (const kind of WidgetKind) {
    const old = crop(shots.old, places[kind]);
    const fresh = crop(shots.fresh, places[kind]);
    const diff = difference(old, fresh, TOLERANCE);
    if (diff.pixels <= ALLOWED_PIXELS) continue;
    const name = `widget-redraw-${kind}-${setting}`;
    mkdirSync(out, { recursive: true });
    await writePng(old, join(out, `${name}-after-changes.png`));
    await writePng(fresh, join(out, `${name}-fresh.png`));
    const box = diff.box!;
    faults.push(
      `${kind} ${setting}: ${diff.pixels} pixels differ (up to ${diff.worst}/255) within ${box.width}×${box.height} at ${box.x},${box.y}` +
        ` (pictures: ${join(out, name)}-*.png)`,
    );
  }
  return faults;
}

async function drawsAsFresh(ctx: ScenarioContext): Promise<void> {
  const server = await FakeServer.start(ctx, { demo: true });
  // A few minutes on: the demo day's first reminder has fired, the next is minutes away.
  await server.control('POST', 'clock', { advanceMs: 3 * MINUTE });
  // Late in the evening the demo day's tasks fall on tomorrow: one task still to come today, so
  // the today widget always lists a task to complete.
  const { app, seeded } = await startSignedIn(ctx, server, { seed: { email: 'demo@velmora.test', tasks: [{ title: 'Water the plants', scheduledAt: laterToday() }] } });
  await waitForHubState(app, 'the account language en', (s) => s.locale === 'en');
  await app.invoke('hub', 'host:core:window|hide', { label: 'main' });
  const compositor = await Compositor.start();
  ctx.own(compositor);
  await hubResult(app, 'main', 'setOpacity', [OPACITY]);
  await hubResult(app, 'main', 'setAppearance', [{ theme: 'light' }]);
  await openWidgets(app);
  await widgetsShow(app, { lang: 'en', theme: 'light' });
  const places = await regions(app);
  const ticking = Date.now();

  // The changes, each drawn before the next.
  await hubResult(app, 'main', 'setLocale', ['he']);
  await widgetsShow(app, { lang: 'he', theme: 'light' });
  await allSettled(app);
  await hubResult(app, 'main', 'setAppearance', [{ theme: 'dark' }]);
  await widgetsShow(app, { lang: 'he', theme: 'dark' });
  await allSettled(app);
  await hoverAndLeave(app, 'nownext', '.buttons button');
  for (const kind of WidgetKind) if (kind !== 'nownext') await hoverAndLeave(app, kind, '.wframe-menu');
  await completeTodayTask(app, server, seeded.token);
  await allSettled(app);
  // The bar's timer ticks every second all along; a minute of it at the least.
  await sleep(Math.max(0, ticking + MINUTE - Date.now()));
  const stoppedAt = Date.now();
  await stopTime(app, stoppedAt);

  const oldComposited = await screenNow(app);
  await compositor.stop();
  const oldPlain = await screenNow(app);

  // The same state in new windows.
  await closeWidgets(app);
  await openWidgets(app);
  await widgetsShow(app, { lang: 'he', theme: 'dark' });
  check(JSON.stringify(await regions(app)) === JSON.stringify(places), 'the new widget windows stand elsewhere');
  await stopTime(app, stoppedAt);
  const freshPlain = await screenNow(app);
  ctx.own(await Compositor.start());
  const freshComposited = await screenNow(app);

  const out = resolve(__dirname, '../results');
  const faults = [
    ...(await compare({ old: oldComposited, fresh: freshComposited }, places, 'composited', out)),
    ...(await compare({ old: oldPlain, fresh: freshPlain }, places, 'plain', out)),
  ];
  check(faults.length === 0, `widgets drawn after changes differ from new ones:\n  ${faults.join('\n  ')}`);
}

export const widgetRedraws: Scenario[] = [
  {
    name: 'after a language and a theme switch, a hover, a list change and a minute of ticking, every widget shows on screen what a new window of it draws, under a compositing manager and without',
    timeoutMs: 240_000,
    run: drawsAsFresh,
  },
];
