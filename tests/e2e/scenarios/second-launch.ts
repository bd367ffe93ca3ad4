// A second launch hands over to the running instance, which brings main forward, and ends.
import type { Scenario } from '../runner';
import { check, checkEqual, sleep, waitFor } from '../wait';
import { visibleLabels } from '../app';

export const secondLaunch: Scenario[] = [
  {
    name: 'a second launch ends with exit code 0 and the running instance shows main',
    async run(ctx) {
      const profile = ctx.profile();
      const first = ctx.plain(profile);
      await sleep(1500);
      check(first.running(), `the first instance ended: ${first.stderr()}`);

      const second = ctx.plain(profile);
      const ended = await second.exit(5000);
      checkEqual(ended, { code: 0, signal: null }, 'how the second launch ended');
      checkEqual(second.stderr(), '', 'standard error of the second launch');
      await waitFor('main to be shown by the first instance', async () =>
        (await visibleLabels(first.pid)).includes('main') ? true : undefined,
      );
      checkEqual(await visibleLabels(first.pid), ['main'], 'windows shown');
      check(first.running(), `the first instance ended: ${first.stderr()}`);
    },
  },
];
