// Showing a popup by label centres it on the monitor under the pointer (the whole Xvfb screen),
// every time, and tells its page once per showing.
import { type Label, windowOf } from '../app';
import type { Scenario } from '../runner';
import { check, checkEqual, sleep, waitFor } from '../wait';
import { centredOn, moveWindow, movePointer, screenSize, windowInfo } from '../x11';

const popups: Array<{ label: Label; width: number; height: number }> = [
  { label: 'capture', width: 600, height: 88 },
  { label: 'alert', width: 480, height: 220 },
];

export const popupPresentation: Scenario[] = popups.map(({ label, width, height }) => ({
  name: `open_window shows ${label} centred under the pointer and sends window:opened once per showing`,
  async run(ctx) {
    const app = await ctx.driven();
    const screen = await screenSize();
    const monitor = { x: 0, y: 0, ...screen };
    await app.countEvents(label, 'window:opened');
    await app.countEvents('main', 'window:opened');

    const pointers = [
      [40, 30],
      [screen.width - 20, screen.height - 10],
    ] as const;
    for (const [i, [px, py]] of pointers.entries()) {
      await movePointer(px, py);
      checkEqual(await app.invoke('hub', 'open_window', { label }), { status: 200, value: null }, 'open_window answer');
      const xid = await windowOf(label, app.pid);
      const info = await waitFor(`${label} to be shown`, async () => {
        const w = await windowInfo(xid);
        return w.mapped ? w : undefined;
      });
      checkEqual([info.width, info.height], [width, height], `${label} size`);
      checkEqual({ x: info.x, y: info.y }, centredOn(monitor, info), `${label} position (showing ${i + 1})`);
      await waitFor(`window:opened number ${i + 1}`, async () =>
        (await app.eventCount(label, 'window:opened')) === i + 1 ? true : undefined,
      );
      // Moved away while shown: the next showing must centre it again.
      await moveWindow(xid, 3, 5);
    }
    await sleep(300);
    checkEqual(await app.eventCount(label, 'window:opened'), pointers.length, `window:opened events in ${label}`);
    checkEqual(await app.eventCount('main', 'window:opened'), 0, 'window:opened events in main');
    check(app.alive(), 'the app ended');
  },
}));
