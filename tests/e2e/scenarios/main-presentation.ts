// main and hub are shown where they are: never moved, and their pages get no window:opened.
import { type Label, windowOf } from '../app';
import type { Scenario } from '../runner';
import { checkEqual, sleep, waitFor } from '../wait';
import { moveWindow, movePointer, windowInfo } from '../x11';
import { requestClose } from '../x11-tools';

export const mainPresentation: Scenario[] = [
  {
    name: 'open_window shows main and hub without moving them',
    async run(ctx) {
      const app = await ctx.driven();
      // Signed out, the hub's start-up shows main: let it first, so it cannot undo a close below.
      await app.mainShownByHub();
      for (const [label, spot] of [
        ['main', { x: 37, y: 41 }],
        ['hub', { x: 250, y: 9 }],
      ] as Array<[Label, { x: number; y: number }]>) {
        await app.countEvents(label, 'window:opened');
        checkEqual(await app.invoke('hub', 'open_window', { label }), { status: 200, value: null }, 'open_window answer');
        const xid = await windowOf(label, app.pid);
        const shown = async (what: string) =>
          waitFor(`${label} to be shown (${what})`, async () => {
            const w = await windowInfo(xid);
            return w.mapped ? w : undefined;
          });

        await shown('first');
        await moveWindow(xid, spot.x, spot.y);
        await movePointer(700, 500);
        checkEqual(await app.invoke('hub', 'open_window', { label }), { status: 200, value: null }, 'open_window answer');
        await sleep(200);
        const again = await shown('while shown');
        checkEqual({ x: again.x, y: again.y }, spot, `${label} position after showing it again`);

        await requestClose(xid);
        await waitFor(`${label} to be hidden`, async () => ((await windowInfo(xid)).mapped ? undefined : true));
        checkEqual(await app.invoke('hub', 'open_window', { label }), { status: 200, value: null }, 'open_window answer');
        const reshown = await shown('after hiding');
        checkEqual({ x: reshown.x, y: reshown.y }, spot, `${label} position after hiding and showing`);
        await sleep(200);
        checkEqual(await app.eventCount(label, 'window:opened'), 0, `window:opened events in ${label}`);
      }
    },
  },
];
