// A close request (what a window manager's close button sends) only hides the window: the app
// runs on, and the page keeps its state when the window is shown again.
import { randomUUID } from 'node:crypto';
import { LABELS, windowOf } from '../app';
import type { Scenario } from '../runner';
import { check, checkEqual, waitFor } from '../wait';
import { windowInfo } from '../x11';
import { requestClose } from '../x11-tools';

type PageMark = { marker: string | null; origin: number };

export const closeHides: Scenario[] = [
  {
    name: 'a close request hides each window and its page keeps its state',
    async run(ctx) {
      const app = await ctx.driven();
      // Signed out, the hub's start-up shows main: let it first, so it cannot undo a close below.
      await app.mainShownByHub();
      for (const label of LABELS) {
        checkEqual(await app.invoke('hub', 'open_window', { label }), { status: 200, value: null }, 'open_window answer');
        const xid = await windowOf(label, app.pid);
        const mapped = (want: boolean) =>
          waitFor(`${label} to be ${want ? 'shown' : 'hidden'}`, async () =>
            (await windowInfo(xid)).mapped === want ? true : undefined,
          );
        await mapped(true);
        const marker = randomUUID();
        const before = await app.inPage<PageMark>(
          label,
          'window.__e2eMarker = arguments[0]; return { marker: window.__e2eMarker, origin: performance.timeOrigin };',
          [marker],
        );

        await requestClose(xid);
        await mapped(false);
        check(app.alive(), `the app ended after the close request to ${label}`);

        checkEqual(await app.invoke('hub', 'open_window', { label }), { status: 200, value: null }, 'open_window answer');
        await mapped(true);
        const after = await app.inPage<PageMark>(
          label,
          'return { marker: window.__e2eMarker ?? null, origin: performance.timeOrigin };',
        );
        checkEqual(after.marker, before.marker, `${label} page state after hiding and showing`);
        // The engine works the origin out from the clock at each read, so it can move by a
        // millisecond; a new document would start hundreds of milliseconds later.
        check(Math.abs(after.origin - before.origin) < 5, `${label} kept its document: origin ${before.origin}, then ${after.origin}`);
      }
    },
  },
];
