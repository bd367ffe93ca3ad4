// Start at login through the pages' call channel: an XDG autostart entry that runs this
// executable, switched on, queried and switched off.
import { copyFileSync, existsSync, mkdirSync, readFileSync, readlinkSync, renameSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { scratch } from '../profile';
import type { Scenario } from '../runner';
import { check, checkEqual } from '../wait';

/** The path as an Exec argument: quoted when it holds a reserved character, '%' doubled. */
function execArgument(path: string): string {
  const doubled = path.replace(/%/g, '%%');
  if (!/[ \t\n"'\\><~|&;$*?#()`]/.test(path)) return doubled;
  const quoted = `"${doubled.replace(/["`$\\]/g, (c) => `\\${c}`)}"`;
  return quoted.replace(/[\\\n\t\r]/g, (c) => ({ '\\': '\\\\', '\n': '\\n', '\t': '\\t', '\r': '\\r' })[c] ?? c);
}

export const autostart: Scenario[] = [
  {
    name: 'start at login: enable, is_enabled and disable through the pages, after the executable was replaced in place',
    async run(ctx) {
      const profile = ctx.profile();
      const entry = join(profile.env.XDG_CONFIG_HOME ?? join(profile.home, '.config'), 'autostart', 'Velmora.desktop');
      // Installed where an upgrade can replace it while it runs.
      const folder = join(scratch(), `installed-${ctx.tag.slice(0, 8)}`);
      mkdirSync(folder, { recursive: true });
      const installed = join(folder, basename(ctx.binaries.automation));
      copyFileSync(ctx.binaries.automation, installed);
      const app = await ctx.driven(profile, installed);
      const exe = readlinkSync(`/proc/${app.pid}/exe`);
      checkEqual(exe, installed, 'the running executable');
      // The upgrade: a new file renamed over the running one, whose link now reads "... (deleted)".
      copyFileSync(ctx.binaries.automation, `${installed}.new`);
      renameSync(`${installed}.new`, installed);
      check(readlinkSync(`/proc/${app.pid}/exe`).endsWith(' (deleted)'), 'the executable was not replaced');
      const call = (command: string) => app.invoke('main', `host:autostart|${command}`);

      checkEqual(await call('is_enabled'), { status: 200, value: false }, 'is_enabled before');
      checkEqual(await call('enable'), { status: 200, value: null }, 'enable');
      check(existsSync(entry), `no autostart entry at ${entry}`);
      const text = readFileSync(entry, 'utf8');
      check(text.split('\n').includes(`Exec=${execArgument(exe)}`), `the entry does not run ${exe}:\n${text}`);
      checkEqual(await call('is_enabled'), { status: 200, value: true }, 'is_enabled after enable');

      // Switched off by the desktop's own settings.
      writeFileSync(entry, `${text}Hidden=true\n`);
      checkEqual(await call('is_enabled'), { status: 200, value: false }, 'is_enabled when hidden');

      checkEqual(await call('disable'), { status: 200, value: null }, 'disable');
      check(!existsSync(entry), 'the entry is still there after disable');
      checkEqual(await call('disable'), { status: 200, value: null }, 'disable again');
      checkEqual(await call('is_enabled'), { status: 200, value: false }, 'is_enabled after disable');
    },
  },
];
