// The desktop's appearance reaches the pages: a dark GTK theme and animations turned off, set
// before the app starts, make the main, alert and capture pages dark and still while the user's
// own choices stay at "system"; a change made while the app runs, through the desktop's settings
// daemon (xsettingsd here), reaches them too.
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { DrivenApp, Label } from '../app';
import { scratch, type Profile } from '../profile';
import type { Scenario, ScenarioContext } from '../runner';
import { check, checkEqual, waitFor } from '../wait';

const PAGES: Label[] = ['main', 'alert', 'capture'];

type Look = { themeMark: string | null; motionMark: string | null; colorScheme: string; motionFast: string };

const READ_LOOK = `
  const root = document.documentElement;
  const style = getComputedStyle(root);
  return {
    themeMark: root.getAttribute('data-theme'),
    motionMark: root.getAttribute('data-motion'),
    colorScheme: style.colorScheme,
    motionFast: style.getPropertyValue('--motion-fast').trim(),
  };`;

/** A profile whose GTK reads these settings at start, as from the user's own settings.ini. */
function withGtkSettings(ctx: ScenarioContext, settings: Record<string, string>, env: NodeJS.ProcessEnv = {}): Profile {
  const profile = ctx.profile();
  const folder = join(profile.env.XDG_CONFIG_HOME!, 'gtk-3.0');
  mkdirSync(folder, { recursive: true });
  const lines = Object.entries(settings).map(([name, value]) => `${name}=${value}`);
  writeFileSync(join(folder, 'settings.ini'), ['[Settings]', ...lines, ''].join('\n'));
  return { ...profile, env: { ...profile.env, ...env } };
}

async function looks(app: DrivenApp): Promise<Record<string, Look>> {
  const out: Record<string, Look> = {};
  for (const label of PAGES) out[label] = await app.inPage<Look>(label, READ_LOOK);
  return out;
}

/** Waits until every page shows the expected look (the engine hands the settings over at start). */
async function expectLooks(app: DrivenApp, expected: Partial<Look>, what: string): Promise<void> {
  const wanted = (look: Look) => Object.entries(expected).every(([key, value]) => look[key as keyof Look] === value);
  const seen = await waitFor(what, async () => {
    const all = await looks(app);
    return Object.values(all).every(wanted) ? all : undefined;
  }, 10_000).catch(async () => looks(app));
  for (const label of PAGES) {
    const look = seen[label]!;
    checkEqual(Object.fromEntries(Object.keys(expected).map((k) => [k, look[k as keyof Look]])), expected, `${what}: ${label}`);
  }
}

/** The desktop's settings daemon for this display, serving what `write` last gave it. */
async function settingsDaemon(ctx: ScenarioContext, settings: string) {
  const file = join(scratch(), `xsettings-${ctx.tag.slice(0, 8)}.conf`);
  writeFileSync(file, settings);
  const child = spawn('xsettingsd', ['-c', file], { stdio: ['ignore', 'ignore', 'pipe'] });
  ctx.own({ stop: async () => void child.kill('SIGTERM') });
  let log = '';
  child.stderr.on('data', (chunk: Buffer) => (log += chunk.toString()));
  await waitFor('xsettingsd to serve the display', () => (/Loaded \d+ settings/.test(log) ? true : undefined));
  return {
    async write(next: string) {
      const loads = log.match(/Loaded \d+ settings/g)?.length ?? 0;
      writeFileSync(file, next);
      check(child.kill('SIGHUP'), 'xsettingsd has ended');
      await waitFor('xsettingsd to load the change', () => ((log.match(/Loaded \d+ settings/g)?.length ?? 0) > loads ? true : undefined));
    },
  };
}

const darkCases: Array<{ name: string; settings: Record<string, string>; env?: NodeJS.ProcessEnv }> = [
  { name: 'GTK_THEME=Adwaita:dark', settings: {}, env: { GTK_THEME: 'Adwaita:dark' } },
  { name: 'gtk-application-prefer-dark-theme=1', settings: { 'gtk-application-prefer-dark-theme': '1' } },
  { name: 'gtk-theme-name=Adwaita-dark', settings: { 'gtk-theme-name': 'Adwaita-dark' } },
];

export const desktopAppearance: Scenario[] = [
  ...darkCases.map(
    (c): Scenario => ({
      name: `appearance: under a dark desktop theme (${c.name}) the main, alert and capture pages are dark with the theme at "system"`,
      async run(ctx) {
        const app = await ctx.driven(withGtkSettings(ctx, c.settings, c.env));
        await expectLooks(app, { themeMark: null, colorScheme: 'dark' }, 'dark pages');
      },
    }),
  ),
  {
    name: 'appearance: the pages follow the desktop\'s theme and animations changed while the app runs',
    async run(ctx) {
      const daemon = await settingsDaemon(ctx, 'Net/ThemeName "Adwaita"\nGtk/EnableAnimations 1\n');
      const app = await ctx.driven();
      await expectLooks(app, { themeMark: null, colorScheme: 'light', motionMark: null }, 'light pages at start');
      await daemon.write('Net/ThemeName "Adwaita-dark"\nGtk/EnableAnimations 0\n');
      await expectLooks(app, { themeMark: null, colorScheme: 'dark', motionFast: '0ms' }, 'dark, still pages after the change');
      await daemon.write('Net/ThemeName "Adwaita"\nGtk/EnableAnimations 1\n');
      await expectLooks(app, { colorScheme: 'light' }, 'light pages after the change back');
    },
  },
  {
    name: 'appearance: a light desktop keeps the pages light and moving',
    async run(ctx) {
      const app = await ctx.driven(withGtkSettings(ctx, { 'gtk-theme-name': 'Adwaita', 'gtk-enable-animations': '1' }));
      await expectLooks(app, { themeMark: null, colorScheme: 'light', motionMark: null }, 'light pages');
      // Not 0ms: the motion tokens keep their lengths.
      for (const [label, look] of Object.entries(await looks(app))) {
        checkEqual(look.motionFast === '0ms', false, `motion of ${label} on a desktop with animations`);
      }
    },
  },
  {
    name: 'appearance: with the desktop\'s animations off (gtk-enable-animations=0) the pages reduce motion with the motion at "system"',
    async run(ctx) {
      const app = await ctx.driven(withGtkSettings(ctx, { 'gtk-enable-animations': '0' }));
      await expectLooks(app, { motionMark: null, motionFast: '0ms' }, 'still pages');
    },
  },
];
