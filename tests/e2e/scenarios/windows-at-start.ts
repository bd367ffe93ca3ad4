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
    name: 'right after start the four windows exist and, signed out, the hub shows main alone and opens the now/next bar',
    async run(ctx) {
      const app = await ctx.driven();
      checkEqual(app.handleCount(), 4, 'pages of the configured windows');
      await waitFor('main alone to be shown', () => onlyMain(app.pid), 20_000);
      const windows = (await app.invoke('hub', 'host:core:window|get_all_windows')).value as string[];
      checkEqual(windows.slice().sort(), ['alert', 'capture', 'hub', 'main', 'widget'], 'windows after the hub’s start-up');
    },
  },
  {
    name: 'the release build starts signed out with main alone shown and keeps running',
    async run(ctx) {
      const app = ctx.plain();
      await waitFor('main alone to be shown', () => onlyMain(app.pid), 20_000);
      await sleep(500);
      check(app.running(), `the app ended: ${app.stderr()}`);
      checkEqual(await visibleLabels(app.pid), ['main'], 'windows visible after start');
      checkEqual(app.stderr(), '', 'standard error after a normal start');
    },
  },
];
