// A stand-in for the desktop's browser and mail program: set as the profile's default for web
// and mail links, it notes each link it is handed (and stays running, as a browser would), so a
// scenario sees what `open_url` launched without anything opening.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Profile } from './profile';

export type UrlCatcher = { received: () => string[] };

/** Makes the catcher the default program of the profile; call before the app starts. */
export function catchUrls(profile: Profile): UrlCatcher {
  const log = join(profile.home, 'received-urls');
  const program = join(profile.home, 'e2e-browser');
  writeFileSync(program, `#!/bin/bash\nprintf '%s\\n' "$1" >> '${log}'\nexec sleep 60\n`, { mode: 0o755 });
  const applications = join(profile.env.XDG_DATA_HOME!, 'applications');
  mkdirSync(applications, { recursive: true });
  const types = ['http', 'https', 'mailto'].map((s) => `x-scheme-handler/${s}`);
  writeFileSync(
    join(applications, 'e2e-browser.desktop'),
    ['[Desktop Entry]', 'Type=Application', 'Name=E2E browser', `Exec=${program} %u`, `MimeType=${types.join(';')};`, ''].join('\n'),
  );
  writeFileSync(join(profile.env.XDG_CONFIG_HOME!, 'mimeapps.list'), ['[Default Applications]', ...types.map((t) => `${t}=e2e-browser.desktop`), ''].join('\n'));
  return {
    received: () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter((line) => line !== '') : []),
  };
}
