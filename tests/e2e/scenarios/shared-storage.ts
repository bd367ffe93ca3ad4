// localStorage is one store for all windows, kept in the app's data folder across restarts.
import { randomUUID } from 'node:crypto';
import { existsSync } from 'node:fs';
import type { Scenario } from '../runner';
import { check, checkEqual } from '../wait';

const KEY = 'e2eShared';

export const sharedStorage: Scenario[] = [
  {
    name: 'localStorage written by one window is read by another and survives a restart',
    async run(ctx) {
      const profile = ctx.profile();
      const value = randomUUID();
      const first = await ctx.driven(profile);
      await first.inPage('main', 'localStorage.setItem(arguments[0], arguments[1]); return null;', [KEY, value]);
      for (const label of ['capture', 'hub'] as const) {
        checkEqual(await first.inPage(label, 'return localStorage.getItem(arguments[0]);', [KEY]), value, `value read in ${label}`);
      }
      void first.invoke('hub', 'quit').catch(() => undefined);
      checkEqual(await first.exitCode(), 0, 'exit code of the first run');
      check(existsSync(profile.dataDir), `no data folder at ${profile.dataDir}`);

      const second = await ctx.driven(profile);
      checkEqual(await second.inPage('alert', 'return localStorage.getItem(arguments[0]);', [KEY]), value, 'value read after the restart');
    },
  },
];
