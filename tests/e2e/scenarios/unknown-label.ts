// A label that names no window, however close to a real one, is answered with null and does nothing.
import { visibleLabels } from '../app';
import type { Scenario } from '../runner';
import { checkEqual, sleep } from '../wait';

export const unknownLabel: Scenario[] = [
  {
    name: 'open_window of an unknown label or of "Main" answers null and shows nothing',
    async run(ctx) {
      const app = await ctx.driven();
      await app.quietHub();
      await app.countEvents('capture', 'window:opened');
      await app.countEvents('alert', 'window:opened');
      for (const label of ['Main', 'nope', 'Capture', 'ALERT', 'capture ', '']) {
        checkEqual(await app.invoke('hub', 'open_window', { label }), { status: 200, value: null }, `open_window "${label}"`);
      }
      await sleep(300);
      checkEqual(await visibleLabels(app.pid), [], 'windows shown');
      checkEqual(await app.eventCount('capture', 'window:opened'), 0, 'window:opened events in capture');
      checkEqual(await app.eventCount('alert', 'window:opened'), 0, 'window:opened events in alert');
    },
  },
];
