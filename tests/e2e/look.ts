// Pictures of the base styles in the real engine: the main page with a sample of text and
// controls, in the light and the dark theme and in Hebrew, written as PNG files to look at, each
// beside the whole screen (with a compositing manager, as on every mainstream X desktop); fails
// when the pages draw an icon without colour.
// Also measures a remote call between two windows through the shell's event service.
// usage: scripts/desktop-env -- tsx tests/e2e/look.ts [out-dir]
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { randomUUID } from 'node:crypto';
import { DrivenApp, windowOf } from './app';
import { Compositor } from './compositor';
import { reportIconColours, shootScreen } from './lookKit';
import { endTagged } from './processes';
import { makeProfile, scratch } from './profile';
import { median } from './stats';
import { sleep } from './wait';

const out = resolve(process.argv[2] ?? 'tests/e2e/results');
mkdirSync(out, { recursive: true });

const SAMPLE = `
  const root = document.getElementById('root');
  root.innerHTML = \`
    <div style="padding: var(--space-6, 24px); display: grid; gap: var(--space-4, 16px)">
      <h1 style="margin:0">\${arguments[0].title}</h1>
      <p style="margin:0">\${arguments[0].body}</p>
      <div style="display:flex; gap: 12px; align-items:center">
        <button>\${arguments[0].primary}</button>
        <button disabled>\${arguments[0].disabled}</button>
        <input placeholder="\${arguments[0].placeholder}" />
      </div>
      <p style="margin:0; color: var(--color-text-muted)">0123456789 · 09:30–10:15</p>
    </div>\`;
  const html = document.documentElement;
  html.dataset.theme = arguments[0].theme;
  html.lang = arguments[0].lang;
  html.dir = arguments[0].lang === 'he' ? 'rtl' : 'ltr';
  await document.fonts.ready;
  return true;`;

const LOOKS = [
  { name: 'base-light', theme: 'light', lang: 'en', title: 'Today', body: 'Your next step: write the report draft, 25 minutes of focus.', primary: 'Start focus', disabled: 'Snooze', placeholder: 'Capture a thought…' },
  { name: 'base-dark', theme: 'dark', lang: 'en', title: 'Today', body: 'Your next step: write the report draft, 25 minutes of focus.', primary: 'Start focus', disabled: 'Snooze', placeholder: 'Capture a thought…' },
  { name: 'base-hebrew', theme: 'light', lang: 'he', title: 'היום', body: 'הצעד הבא שלך: לכתוב טיוטה לדוח, 25 דקות של ריכוז.', primary: 'להתחיל ריכוז', disabled: 'נודניק', placeholder: 'לרשום מחשבה…' },
];

async function main() {
  const tag = randomUUID();
  const runDir = join(scratch(), `look-${tag.slice(0, 8)}`);
  mkdirSync(runDir);
  const compositor = await Compositor.start();
  const app = await DrivenApp.start(resolve('build/native/velmora-automation'), makeProfile('look'), tag, runDir);
  try {
    await app.invoke('hub', 'open_window', { label: 'main' });
    const xid = await windowOf('main', app.pid);
    for (const look of LOOKS) {
      await app.inPage('main', SAMPLE, [look]);
      await sleep(300);
      const file = join(out, `${look.name}.png`);
      execFileSync('import', ['-window', String(xid), file]);
      shootScreen(join(out, `${look.name}-screen.png`));
      console.log(`wrote ${file}`);
    }
    await reportIconColours(app);
    console.log(await roundTrip(app));
  } finally {
    await app.stop();
    await endTagged(tag);
    await compositor.stop();
  }
}

// `main` calls, `hub` answers, each through the shell's emit: the transport of hub:call/hub:reply.
async function roundTrip(app: DrivenApp): Promise<string> {
  const listen = `
    const name = arguments[0];
    const r = await fetch('ipc://localhost/' + encodeURIComponent('host:core:event|listen'),
      { method: 'POST', body: JSON.stringify({ event: name }) });
    if (!r.ok) throw new Error(await r.text());
    return true;`;
  await app.inPage('hub', listen, ['look:call']);
  await app.inPage('hub', `
    window.addEventListener('velmora-host-event', (e) => {
      if (e.detail.event !== 'look:call') return;
      fetch('ipc://localhost/' + encodeURIComponent('host:core:event|emit'),
        { method: 'POST', body: JSON.stringify({ event: 'look:reply', payload: e.detail.payload }) });
    });
    return true;`);
  await app.inPage('main', listen, ['look:reply']);
  const times = await app.inPage<number[]>('main', `
    const times = [];
    for (let i = 0; i < 200; i++) {
      const t0 = performance.now();
      await new Promise((resolve) => {
        const on = (e) => {
          if (e.detail.event === 'look:reply' && e.detail.payload === i) {
            window.removeEventListener('velmora-host-event', on);
            resolve();
          }
        };
        window.addEventListener('velmora-host-event', on);
        fetch('ipc://localhost/' + encodeURIComponent('host:core:event|emit'),
          { method: 'POST', body: JSON.stringify({ event: 'look:call', payload: i }) });
      });
      times.push(performance.now() - t0);
    }
    return times;`);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  return `remote call round trip main → hub → main through the shell: median ${median(times).toFixed(2)} ms of 200, mean ${mean.toFixed(2)} ms (page clock in whole ms)`;
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
