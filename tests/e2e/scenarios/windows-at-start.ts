// The four configured windows exist from the start and none of them is shown by the shell.
import { visibleLabels } from '../app';
import type { Scenario } from '../runner';
import { check, checkEqual, sleep } from '../wait';

export const windowsAtStart: Scenario[] = [
  {
    name: 'right after start the four windows exist and none is visible',
    async run(ctx) {
      const app = await ctx.driven();
      checkEqual((await app.session.handles()).length, 4, 'window handles');
      checkEqual(await visibleLabels(app.pid), [], 'windows visible at start');
    },
  },
  {
    name: 'the release build starts with no window visible and keeps running',
    async run(ctx) {
      const app = ctx.plain();
      await sleep(1500);
      check(app.running(), `the app ended: ${app.stderr()}`);
      checkEqual(await visibleLabels(app.pid), [], 'windows visible after start');
      checkEqual(app.stderr(), '', 'standard error after a normal start');
    },
  },
];
