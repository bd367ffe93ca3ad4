// A user profile of its own for each app run: HOME and the XDG folders under a scratch root, so
// runs share no stored data, no single-instance lock and no keyring unless a test wants them to.
import { randomUUID } from 'node:crypto';
import { chmodSync, mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { TAG_VARIABLE } from './processes';

export const APP_ID = 'app.velmora.desktop';

export type Profile = {
  home: string;
  dataDir: string;
  env: NodeJS.ProcessEnv;
};

let scratchRoot: string | undefined;

/** desktop-env's scratch folder when there is one (it is removed with the desktop), else a temp one. */
export function scratch(): string {
  scratchRoot ??= mkdtempSync(join(process.env.DESKTOP_ENV_ROOT ?? tmpdir(), 'e2e-'));
  return scratchRoot;
}

export function makeProfile(name: string): Profile {
  const home = join(scratch(), `${name}-${randomUUID().slice(0, 8)}`);
  const dirs = {
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_STATE_HOME: join(home, '.local/state'),
    XDG_RUNTIME_DIR: join(home, 'runtime'),
  };
  for (const dir of Object.values(dirs)) mkdirSync(dir, { recursive: true });
  chmodSync(dirs.XDG_RUNTIME_DIR, 0o700);
  return { home, dataDir: join(dirs.XDG_DATA_HOME, APP_ID), env: { ...process.env, HOME: home, ...dirs } };
}

/** The environment of one process group of a scenario: the profile plus the scenario's tag. */
export function taggedEnv(profile: Profile, tag: string): NodeJS.ProcessEnv {
  return { ...profile.env, [TAG_VARIABLE]: tag };
}
