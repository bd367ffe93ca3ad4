// The four configured windows exist from the start and none of them is shown by the shell: with
// no session stored, only the hub's start-up shows main.
import { visibleLabels } from '../app';
import type { Scenario } from '../runner';
import { check, checkEqual, sleep, waitFor } from '../wait';

const onlyMain = async (pid: number) => {
  const visible = await visibleLabels(pid);
  return visible.length === 1 && visible[0] === 'main' ? true : undefined;
};

export const windowsAtStart: Scenario[] = [
  {
    name: 'right after start the four windows exist and, signed out, the hub shows main alone',
    async run(ctx) {
      const app = await ctx.driven();
      checkEqual((await app.session.handles()).length, 4, 'window handles');
      await waitFor('main alone to be shown', () => onlyMain(app.pid), 10_000);
    },
  },
  {
    name: 'the release build starts signed out with main alone shown and keeps running',
    async run(ctx) {
      const app = ctx.plain();
      await waitFor('main alone to be shown', () => onlyMain(app.pid), 10_000);
      await sleep(500);
      check(app.running(), `the app ended: ${app.stderr()}`);
      checkEqual(await visibleLabels(app.pid), ['main'], 'windows visible after start');
      checkEqual(app.stderr(), '', 'standard error after a normal start');
    },
  },
];
