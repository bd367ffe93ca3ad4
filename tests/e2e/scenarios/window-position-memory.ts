// Where main was left is where it comes back after a restart, but only onto a monitor; the
// popups and the hub are never remembered.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { APP_ID, type Profile } from '../profile';
import { type DrivenApp, windowOf } from '../app';
import type { Scenario } from '../runner';
import { check, checkEqual, waitFor } from '../wait';
import { moveWindow, screenSize, windowInfo } from '../x11';
import { requestClose } from '../x11-tools';

const FIELDS = ['width', 'height', 'x', 'y', 'prev_x', 'prev_y', 'maximized', 'visible', 'decorated', 'fullscreen'];

function stateFile(profile: Profile): string {
  return join(profile.env.XDG_CONFIG_HOME ?? join(profile.home, '.config'), APP_ID, '.window-state.json');
}

async function showMain(app: DrivenApp): Promise<{ xid: number; x: number; y: number }> {
  checkEqual(await app.invoke('hub', 'open_window', { label: 'main' }), { status: 200, value: null }, 'open_window main');
  const xid = await windowOf('main', app.pid);
  const shown = await waitFor('main to be shown', async () => {
    const w = await windowInfo(xid);
    return w.mapped ? w : undefined;
  });
  return { xid, x: shown.x, y: shown.y };
}

async function quit(app: DrivenApp, what: string): Promise<void> {
  void app.invoke('hub', 'quit').catch(() => undefined);
  checkEqual(await app.exitCode(), 0, `exit code of ${what}`);
}

export const windowPositionMemory: Scenario[] = [
  {
    name: 'main moved, closed, saved, quit and restarted comes back where it was; popups are never remembered',
    timeoutMs: 60_000,
    async run(ctx) {
      const profile = ctx.profile();
      const first = await ctx.driven(profile);
      // Signed out, the hub's start-up shows main: let it, so it cannot show main again after the close below.
      await first.mainShownByHub();
      const { xid } = await showMain(first);
      await moveWindow(xid, 37, 41);
      await waitFor('main to be at 37,41', async () => {
        const w = await windowInfo(xid);
        return w.x === 37 && w.y === 41 ? true : undefined;
      });
      // Closed, main keeps where it was: for the position reads, a page's save (a widget saves a
      // second after each of its moves) and its next showing.
      await requestClose(xid);
      await waitFor('main to be hidden', async () => ((await windowInfo(xid)).mapped ? undefined : true));
      checkEqual(
        await first.invoke('hub', 'host:core:window|outer_position', { label: 'main' }),
        { status: 200, value: { x: 37, y: 41 } },
        'outer position of main while hidden',
      );
      checkEqual(await first.invoke('hub', 'host:window-state|save_window_state', { flags: 2 }), { status: 200, value: null }, 'save answer');
      const whileHidden = JSON.parse(readFileSync(stateFile(profile), 'utf8')) as Record<string, { x: number; y: number }>;
      checkEqual({ x: whileHidden.main?.x, y: whileHidden.main?.y }, { x: 37, y: 41 }, 'position saved while main is hidden');
      const reopened = await showMain(first);
      checkEqual({ x: reopened.x, y: reopened.y }, { x: 37, y: 41 }, 'main shown again');
      await requestClose(xid);
      await waitFor('main to be hidden again', async () => ((await windowInfo(xid)).mapped ? undefined : true));
      for (const label of ['capture', 'alert', 'hub']) {
        checkEqual(await first.invoke('hub', 'open_window', { label }), { status: 200, value: null }, `open_window ${label}`);
      }
      await quit(first, 'the first run');

      const text = readFileSync(stateFile(profile), 'utf8');
      const saved = JSON.parse(text) as Record<string, Record<string, unknown>>;
      // The now/next bar is the hub's widget window, remembered like main.
      checkEqual(Object.keys(saved).sort(), ['main', 'widget'], 'labels in the state file');
      checkEqual(Object.keys(saved.main ?? {}), FIELDS, 'fields of main, in order');
      checkEqual({ x: saved.main?.x, y: saved.main?.y }, { x: 37, y: 41 }, 'remembered position');
      check(text.includes('\n  "main": {\n    "width": 0,'), `not written with two-space indentation:\n${text}`);

      const second = await ctx.driven(profile);
      const again = await showMain(second);
      checkEqual({ x: again.x, y: again.y }, { x: 37, y: 41 }, 'main after the restart');
    },
  },
  {
    name: 'a remembered position on no monitor is not applied: main stays centred',
    async run(ctx) {
      const profile = ctx.profile();
      const file = stateFile(profile);
      mkdirSync(join(file, '..'), { recursive: true });
      const screen = await screenSize();
      const entry = { width: 0, height: 0, x: screen.width + 500, y: 100, prev_x: 0, prev_y: 0, maximized: false, visible: true, decorated: true, fullscreen: false };
      writeFileSync(file, JSON.stringify({ main: entry }, null, 2));
      const app = await ctx.driven(profile);
      const shown = await showMain(app);
      const w = await windowInfo(shown.xid);
      checkEqual(
        { x: shown.x, y: shown.y },
        { x: Math.trunc((screen.width - w.width) / 2), y: Math.trunc((screen.height - w.height) / 2) },
        'main position',
      );
    },
  },
  {
    name: 'the pages save the window state on request and read the file name',
    async run(ctx) {
      const profile = ctx.profile();
      const app = await ctx.driven(profile);
      const { xid } = await showMain(app);
      await moveWindow(xid, 120, 90);
      checkEqual(await app.invoke('main', 'host:window-state|filename'), { status: 200, value: '.window-state.json' }, 'filename');
      checkEqual(await app.invoke('main', 'host:window-state|save_window_state', { flags: 2 }), { status: 200, value: null }, 'save answer');
      const saved = JSON.parse(readFileSync(stateFile(profile), 'utf8')) as Record<string, { x: number; y: number }>;
      checkEqual({ x: saved.main?.x, y: saved.main?.y }, { x: 120, y: 90 }, 'saved position');
      const bad = await app.invoke('main', 'host:window-state|save_window_state', { flags: 'position' });
      checkEqual(bad.status, 400, 'status of a save without numeric flags');
    },
  },
];
