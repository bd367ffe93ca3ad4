// Pictures of the alert window and the quick-capture window against the demo day, in Hebrew and
// English, light and dark, put side by side in one picture, each beside the whole screen; and the
// tray menu as the tray watcher double receives it, as text. The appearance stays at "system", so
// the dark pictures come from a run whose GTK theme is dark: they show the desktop's theme
// reaching the pages. The desktop has a compositing manager, as every mainstream X desktop has.
// usage: scripts/look surfaces [out-dir]
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { type DrivenApp, windowOf } from '../app';
import { FakeServer } from '../fakeServer';
import { reportIconColours, shootScreen, startCompositor } from '../lookKit';
import { ScenarioContext } from '../runner';
import { Doubles, gdbus } from '../scenarios/desktop-services';
import { hubResult, startSignedIn, waitForHubState } from '../session';
import { sleep, waitFor } from '../wait';
import { windowInfo } from '../x11';

const out = resolve(process.argv[2] ?? 'tests/e2e/results');
mkdirSync(out, { recursive: true });

const THEMES = ['light', 'dark'] as const;
const LOCALES = ['he', 'en'] as const;
type Theme = (typeof THEMES)[number];
type Locale = (typeof LOCALES)[number];

const TYPED: Record<Locale, string> = {
  he: 'תזכיר לי מחר ב-11 להתקשר לדנה',
  en: 'remind me tomorrow at 11 to call Dana',
};

async function shot(app: DrivenApp, label: 'alert' | 'capture', file: string): Promise<void> {
  const xid = await windowOf(label, app.pid);
  await waitFor(`${label} shown`, async () => ((await windowInfo(xid)).mapped ? true : undefined));
  await app.inPage(label, 'await document.fonts.ready; await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return null;');
  await sleep(150);
  execFileSync('import', ['-window', String(xid), file]);
  shootScreen(file.replace(/\.png$/, '-screen.png'));
}

async function typeInCapture(app: DrivenApp, text: string): Promise<void> {
  await app.inPage(
    'capture',
    `const input = document.querySelector('input');
     input.value = arguments[0];
     input.dispatchEvent(new Event('input', { bubbles: true }));
     return null;`,
    [text],
  );
}

async function trayMenu(doubles: Doubles): Promise<string[]> {
  const item = await waitFor('the tray at the watcher', () => doubles.lines().findLast((l) => l.method === 'RegisterStatusNotifierItem')?.item);
  const get = (name: string) =>
    gdbus('--dest', item.bus, '--object-path', item.path, '--method', 'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', name);
  const menuPath = /objectpath '([^']+)'/.exec(await get('Menu'))![1]!;
  const layout = await gdbus('--dest', item.bus, '--object-path', menuPath, '--method', 'com.canonical.dbusmenu.GetLayout', '0', '@i -1', '[]');
  const entries = [...layout.matchAll(/<\((\d+), \{([^}]*)\}/g)].map(([, , props]) => {
    const label = /'label': <'([^']*)'>/.exec(props!)?.[1];
    const toggle = /'toggle-state': <(\d)>/.exec(props!)?.[1];
    if (/'type': <'separator'>/.test(props!)) return '───';
    return `${toggle === undefined ? '  ' : toggle === '1' ? '☑ ' : '☐ '}${label ?? ''}`;
  });
  return [`tooltip: ${/<'([^']*)'>/.exec(await get('Title'))?.[1] ?? ''}`, ...entries];
}

async function lookAt(theme: Theme): Promise<void> {
  // Profiles take the environment as it is when they are made.
  if (theme === 'dark') process.env.GTK_THEME = 'Adwaita:dark';
  else delete process.env.GTK_THEME;
  const ctx = new ScenarioContext({ automation: resolve('build/native/velmora-automation'), release: '' }, `look surfaces ${theme}`);
  try {
    await startCompositor(ctx);
    const doubles = await Doubles.start(ctx);
    const server = await FakeServer.start(ctx, { demo: true });
    const { app } = await startSignedIn(ctx, server, { seed: { email: 'demo@velmora.test' } });
    await hubResult(app, 'main', 'setAppearance', [{ theme: 'system' }]);
    await reportIconColours(app);
    // The demo's important reminder fires within minutes and escalates to an alert two steps on.
    for (let i = 0; i < 20 && !(await hubResult<{ live: { alert: unknown } }>(app, 'main', 'getState')).live.alert; i++) {
      await server.control('POST', 'clock', { advanceMs: 60_000 });
      await sleep(300);
    }
    for (const locale of LOCALES) {
      await hubResult(app, 'main', 'setLocale', [locale]);
      await waitForHubState(app, `language ${locale}`, (s) => s.locale === locale);
      await app.invoke('hub', 'open_window', { label: 'alert' });
      await shot(app, 'alert', join(out, `alert-${locale}-${theme}.png`));
      await app.invoke('hub', 'host:core:window|hide', { label: 'alert' });
      await app.invoke('hub', 'open_window', { label: 'capture' });
      await typeInCapture(app, '');
      await shot(app, 'capture', join(out, `capture-${locale}-${theme}.png`));
      await typeInCapture(app, TYPED[locale]);
      await shot(app, 'capture', join(out, `capture-typed-${locale}-${theme}.png`));
      await app.invoke('hub', 'host:core:window|hide', { label: 'capture' });
      console.log(`tray menu, ${locale} ${theme}:\n  ${(await trayMenu(doubles)).join('\n  ')}`);
    }
  } finally {
    await ctx.cleanup();
  }
}

async function main() {
  for (const theme of THEMES) await lookAt(theme);
  const order = ['alert', 'capture', 'capture-typed'].flatMap((surface) =>
    THEMES.flatMap((theme) => LOCALES.map((locale) => join(out, `${surface}-${locale}-${theme}.png`))),
  );
  const file = join(out, 'surfaces.png');
  execFileSync('montage', [...order, '-tile', '4x', '-geometry', '+6+6', '-background', '#8a8f99', file]);
  console.log(`wrote ${file} (columns: Hebrew light, English light, Hebrew dark, English dark)`);
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
