// The quit command is the app's one way out, with exit code 0.
import type { Scenario } from '../runner';
import { check, checkEqual, waitFor } from '../wait';
import { isAlive } from '../processes';

export const quit: Scenario[] = [
  {
    name: 'quit ends the process with exit code 0',
    async run(ctx) {
      const app = await ctx.driven();
      // The answer may or may not arrive before the process is gone; the exit code is what counts.
      void app.invoke('main', 'quit').catch(() => undefined);
      checkEqual(await app.exitCode(), 0, 'exit code');
      await waitFor('the app process to be gone', () => (isAlive(app.pid) ? undefined : true));
      check(!/error|fail/i.test(app.stderr()), `the app wrote on standard error: ${app.stderr()}`);
    },
  },
];
