// Each configured window carries its size, frame and stacking settings to the X server.
import { type Label, LABELS, windowOf } from '../app';
import type { Scenario } from '../runner';
import { checkEqual, waitFor } from '../wait';
import { MOTIF, windowHints, windowInfo } from '../x11';

type Expected = {
  size: [number, number];
  minSize?: [number, number];
  resizable: boolean;
  minimizable: boolean;
  decorated: boolean;
  above: boolean;
  skipTaskbar: boolean;
};

const TABLE: Record<Label, Expected> = {
  hub: { size: [200, 100], resizable: true, minimizable: true, decorated: false, above: false, skipTaskbar: true },
  main: { size: [900, 640], minSize: [640, 420], resizable: true, minimizable: true, decorated: true, above: false, skipTaskbar: false },
  capture: { size: [600, 88], resizable: false, minimizable: true, decorated: false, above: true, skipTaskbar: true },
  alert: { size: [480, 220], resizable: false, minimizable: false, decorated: false, above: true, skipTaskbar: false },
};

export const windowTable: Scenario[] = [
  {
    name: 'each window is shown with its size, frame, resizing, minimizing and stacking settings',
    async run(ctx) {
      const app = await ctx.driven();
      for (const label of LABELS) {
        const want = TABLE[label];
        checkEqual(await app.invoke('hub', 'open_window', { label }), { status: 200, value: null }, 'open_window answer');
        const xid = await windowOf(label, app.pid);
        const info = await waitFor(`${label} to be shown`, async () => {
          const w = await windowInfo(xid);
          return w.mapped ? w : undefined;
        });
        const hints = await windowHints(xid);
        const functions = hints.functions ?? Object.values(MOTIF).reduce((all, bit) => all | bit, 0);
        const fixed = hints.minSize !== undefined && JSON.stringify(hints.minSize) === JSON.stringify(hints.maxSize);
        const seen: Expected = {
          size: [info.width, info.height],
          minSize: want.minSize ? hints.minSize : undefined,
          resizable: !fixed && (functions & MOTIF.resize) !== 0,
          minimizable: (functions & MOTIF.minimize) !== 0,
          decorated: !hints.undecorated,
          above: hints.states.includes('_NET_WM_STATE_ABOVE'),
          skipTaskbar: hints.states.includes('_NET_WM_STATE_SKIP_TASKBAR'),
        };
        checkEqual(seen, want, `${label} window`);
      }
    },
  },
];
