// A second launch hands over to the running instance, which brings main forward, and ends.
import { renameSync, rmSync, writeFileSync } from 'node:fs';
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
  {
    name: 'with the data folder unwritable a second launch still hands over, exits 0 and main comes forward',
    async run(ctx) {
      const profile = ctx.profile();
      const first = await ctx.driven(profile);
      // Main hidden again after the hub's start-up, so only the hand-over can show it.
      await first.quietHub();
      checkEqual(await visibleLabels(first.pid), [], 'windows shown before the second launch');

      // The second launch could make no cookie file here: a service that touched it before the
      // guard had handed over would stop start-up with 101.
      const aside = `${profile.dataDir}.aside`;
      renameSync(profile.dataDir, aside);
      writeFileSync(profile.dataDir, 'a file where the data folder belongs');
      try {
        const second = ctx.plain(profile);
        checkEqual(await second.exit(10_000), { code: 0, signal: null }, 'how the second launch ended');
        checkEqual(second.stderr(), '', 'standard error of the second launch');
      } finally {
        rmSync(profile.dataDir);
        renameSync(aside, profile.dataDir);
      }
      await waitFor('main to be shown by the first instance', async () =>
        (await visibleLabels(first.pid)).includes('main') ? true : undefined,
      );
    },
  },
];
