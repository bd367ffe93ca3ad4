// The single-instance guard beyond the plain hand-over: a lock left by a killed instance does not
// block the next start, a hand-over from a launch in another folder still reaches main, and a
// launch while the lock is held but nobody listens yet runs as a full instance.
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import type { Scenario } from '../runner';
import { check, checkEqual, sleep, waitFor } from '../wait';
import { visibleLabels } from '../app';
import { APP_ID, taggedEnv } from '../profile';

export const singleInstance: Scenario[] = [
  {
    name: 'after the running instance was killed the next launch runs, and hands over to later ones',
    timeoutMs: 45_000,
    async run(ctx) {
      const profile = ctx.profile();
      const killed = ctx.plain(profile);
      await sleep(1500);
      check(killed.running(), `the first instance ended: ${killed.stderr()}`);
      process.kill(killed.pid, 'SIGKILL');
      await killed.exit(5000);

      const next = ctx.plain(profile);
      await sleep(1500);
      check(next.running(), `the launch after the kill ended: ${next.stderr()}`);

      // A launch from another working folder, with an argument that holds the separator.
      const later = spawn(ctx.binaries.release, ['--open', 'a|b'], {
        cwd: '/',
        env: taggedEnv(profile, ctx.tag),
        stdio: 'ignore',
      });
      const code = await new Promise<number | null>((resolve) => later.on('exit', (c) => resolve(c)));
      checkEqual(code, 0, 'exit code of the later launch');
      await waitFor('main to be shown', async () => ((await visibleLabels(next.pid)).includes('main') ? true : undefined));
    },
  },
  {
    name: 'while the lock is held and no socket answers, a launch runs as a full instance',
    async run(ctx) {
      const profile = ctx.profile();
      const lock = join(profile.env.XDG_RUNTIME_DIR ?? '', `${APP_ID}-sim`);
      // Stands for a first instance that has taken its lock but is not listening yet.
      const holder = spawn('flock', ['--nonblock', lock, 'sleep', '60'], { env: taggedEnv(profile, ctx.tag), stdio: 'ignore' });
      ctx.own({ stop: async () => void holder.kill('SIGTERM') });
      await sleep(300);
      check(holder.exitCode === null, 'flock could not take the lock');

      const app = ctx.plain(profile);
      await sleep(2000);
      check(app.running(), `the launch ended: ${JSON.stringify(await app.exit(100).catch(() => null))} ${app.stderr()}`);
    },
  },
];
