// Ctrl+Shift+Space shows the quick-capture window, centred and announced like open_window does;
// when another program already holds the keys, the app says so on standard error and runs on.
import { spawn } from 'node:child_process';
import { visibleLabels, windowOf } from '../app';
import { taggedEnv } from '../profile';
import type { Scenario } from '../runner';
import { check, checkEqual, sleep, waitFor } from '../wait';
import { centredOn, movePointer, pressKeys, screenSize, windowInfo } from '../x11';
import { holdHotkeyProgram } from '../x11-tools';

const NOT_REGISTERED = 'capture hotkey not registered: ';

export const captureHotkey: Scenario[] = [
  {
    name: 'Ctrl+Shift+Space shows capture centred and sends window:opened',
    async run(ctx) {
      const app = await ctx.driven();
      const screen = await screenSize();
      await app.countEvents('capture', 'window:opened');
      await movePointer(screen.width - 100, 60);
      for (const n of [1, 2]) {
        await pressKeys('ctrl+shift+space');
        const xid = await windowOf('capture', app.pid);
        const info = await waitFor('capture to be shown', async () => {
          const w = await windowInfo(xid);
          return w.mapped ? w : undefined;
        });
        checkEqual({ x: info.x, y: info.y }, centredOn({ x: 0, y: 0, ...screen }, info), 'capture position');
        await waitFor(`window:opened number ${n}`, async () =>
          (await app.eventCount('capture', 'window:opened')) === n ? true : undefined,
        );
      }
      await sleep(300);
      checkEqual(await app.eventCount('capture', 'window:opened'), 2, 'window:opened events after two presses');
      check(!app.stderr().includes(NOT_REGISTERED), `the hotkey was refused: ${app.stderr()}`);
    },
  },
  {
    name: 'with Ctrl+Shift+Space held by another client the app reports it and runs on',
    async run(ctx) {
      const profile = ctx.profile();
      const holder = spawn(await holdHotkeyProgram(), [], { env: taggedEnv(profile, ctx.tag), stdio: ['pipe', 'pipe', 'pipe'] });
      ctx.own({ stop: async () => void holder.stdin?.end() });
      let holderOut = '';
      holder.stdout?.on('data', (chunk: Buffer) => (holderOut += chunk.toString()));
      holder.stderr?.on('data', (chunk: Buffer) => (holderOut += chunk.toString()));
      await waitFor('the other client to hold the keys', () => (holderOut.includes('held') ? true : undefined));

      const app = ctx.plain(profile);
      await waitFor('the hotkey failure on standard error', () => (app.stderr().includes(NOT_REGISTERED) ? true : undefined), 10_000);
      const line = app.stderr().split('\n').find((l) => l.startsWith(NOT_REGISTERED)) ?? '';
      check(line.length > NOT_REGISTERED.length, `no error text after the message: "${line}"`);

      // Signed out, the hub's start-up shows main: wait for it, so only the keys' effect is judged.
      await waitFor('the hub to show main', async () => ((await visibleLabels(app.pid)).includes('main') ? true : undefined), 20_000);
      await pressKeys('ctrl+shift+space');
      await sleep(700);
      check(app.running(), `the app ended: ${app.stderr()}`);
      checkEqual(await visibleLabels(app.pid), ['main'], 'windows shown although another client holds the keys');
    },
  },
];
