// A new user's walk through the client, with real keys and clicks (xdotool): sign-up, the four
// onboarding steps, a capture from Ctrl+Shift+Space, an important reminder escalating to the
// alert and Done, a focus session started, paused, resumed and finished, and sign-out. Whole-screen
// pictures at each step, side by side in walk-<locale>.png, on a desktop with a compositing
// manager, as every mainstream X desktop has (the now/next bar is see-through).
// usage: scripts/look walk [out-dir] [he|en]
import { execFile, execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { type DrivenApp, type Label, visibleLabels, windowOf } from '../app';
import { FakeServer } from '../fakeServer';
import { montage, startCompositor } from '../lookKit';
import { ScenarioContext } from '../runner';
import { hubState } from '../session';
import { sleep, waitFor } from '../wait';
import { windowInfo } from '../x11';

const exec = promisify(execFile);
const out = resolve(process.argv[2] ?? 'tests/e2e/results');
const only = process.argv[3];
mkdirSync(out, { recursive: true });

type Locale = 'he' | 'en';
const TEXT: Record<Locale, { name: string; capture: string; focusTask: string; reminder: string }> = {
  he: { name: 'נועה', capture: 'לקנות סוללות לשלט', focusTask: 'לסדר את המגירה', reminder: 'לקחת את התרופה' },
  en: { name: 'Noa', capture: 'buy batteries for the remote', focusTask: 'tidy the drawer', reminder: 'take the medicine' },
};

class Walk {
  shots: { file: string; caption: string }[] = [];
  notes: string[] = [];
  constructor(
    readonly app: DrivenApp,
    readonly server: FakeServer,
    readonly locale: Locale,
  ) {}

  note(text: string) {
    this.notes.push(text);
    console.log(`  [${this.locale}] ${text}`);
  }

  async shot(caption: string): Promise<void> {
    await sleep(350);
    const file = join(out, `walk-${this.locale}-${String(this.shots.length).padStart(2, '0')}.png`);
    execFileSync('import', ['-window', 'root', file]);
    this.shots.push({ file, caption: `${this.shots.length} ${caption}` });
    console.log(`  [${this.locale}] shot ${file}: ${caption}`);
  }

  /** The centre of the element on screen, from the page's box and the window's place. */
  async where(label: Label, selector: string, text?: string): Promise<{ x: number; y: number }> {
    const probe = `const [selector, text] = arguments;
       const e = [...document.querySelectorAll(selector)].find((e) => text === null || e.textContent.trim() === text);
       if (!e) return null;
       const r = e.getBoundingClientRect();
       return r.width > 0 ? { x: r.left, y: r.top, w: r.width, h: r.height } : null;`;
    type Box = { x: number; y: number; w: number; h: number };
    const what = `${selector}${text ? ` "${text}"` : ''} in ${label}`;
    const box = await waitFor(what, async () => (await this.app.inPage<Box | null>(label, probe, [selector, text ?? null])) ?? undefined, 10_000);
    const win = await windowInfo(await windowOf(label, this.app.pid));
    return { x: Math.round(win.x + box.x + box.w / 2), y: Math.round(win.y + box.y + box.h / 2) };
  }

  async click(label: Label, selector: string, text?: string): Promise<void> {
    const { x, y } = await this.where(label, selector, text);
    await exec('xdotool', ['mousemove', '--sync', String(x), String(y), 'click', '1']);
    await sleep(150);
  }

  async type(text: string): Promise<void> {
    await exec('xdotool', ['type', '--delay', '25', text]);
  }

  async key(...combos: string[]): Promise<void> {
    for (const combo of combos) await exec('xdotool', ['key', '--clearmodifiers', combo]);
  }

  async focused(label: Label): Promise<string> {
    return this.app.inPage<string>(
      label,
      `const e = document.activeElement;
       return e ? e.tagName.toLowerCase() + (e.className ? '.' + e.className : '') + (e.getAttribute('type') ? '[' + e.getAttribute('type') + ']' : '') + ' ' + (e.textContent || '').trim().slice(0, 30) : 'none';`,
    );
  }

  async page(label: Label): Promise<{ lang: string; dir: string; theme: string | undefined }> {
    return this.app.inPage(label, `const h = document.documentElement; return { lang: h.lang, dir: h.dir || getComputedStyle(document.body).direction, theme: h.dataset.theme };`);
  }

  /** Elements whose text is cut off: wider content than box, with hidden overflow or ellipsis. */
  async clipped(label: Label): Promise<string[]> {
    return this.app.inPage<string[]>(
      label,
      `const found = [];
       for (const e of document.querySelectorAll('body *')) {
         const s = getComputedStyle(e);
         if (s.display === 'none' || s.visibility === 'hidden' || e.classList.contains('sr-only')) continue;
         if (!e.textContent.trim() || e.children.length > 0 && s.textOverflow !== 'ellipsis') continue;
         const cut = (e.scrollWidth > e.clientWidth + 1 && s.overflowX !== 'visible') || (e.scrollHeight > e.clientHeight + 1 && s.overflowY === 'hidden');
         if (cut && e.clientWidth > 0) found.push(e.tagName.toLowerCase() + '.' + e.className + ': ' + e.textContent.trim().slice(0, 40));
       }
       return found;`,
    );
  }

  async mapped(label: Label): Promise<boolean> {
    return (await visibleLabels(this.app.pid)).includes(label);
  }
}

async function walk(locale: Locale): Promise<string[]> {
  const ctx = new ScenarioContext({ automation: resolve('build/native/velmora-automation'), release: '' }, `walk ${locale}`);
  try {
    await startCompositor(ctx);
    const server = await FakeServer.start(ctx);
    const app = await ctx.driven();
    const w = new Walk(app, server, locale);
    try {
      return await steps(w, app, server, locale);
    } catch (e) {
      await w.shot(`stopped: ${e instanceof Error ? e.message.slice(0, 60) : String(e)}`).catch(() => undefined);
      console.log(`wrote ${montage(w.shots, join(out, `walk-${locale}.png`), 4)}`);
      throw e;
    }
  } finally {
    await ctx.cleanup();
  }
}

async function steps(w: Walk, app: DrivenApp, server: FakeServer, locale: Locale): Promise<string[]> {
  const text = TEXT[locale];
  const email = `noa-${locale}@example.com`;
  const password = 'walk-through-2026';

  // Sign-in screen as it first appears.
  await app.mainShownByHub();
  await waitFor('the form', () => app.inPage<boolean>('main', `return !!document.querySelector('form.panel')`).then((b) => b || undefined));
  await w.shot('first start');
  w.note(`first start: page ${JSON.stringify(await w.page('main'))}, focus on ${await w.focused('main')}`);
  const start = await w.page('main');
  if (start.lang !== locale) {
    await w.click('main', 'form.panel .links button[lang]');
    await waitFor(`the page in ${locale}`, async () => ((await w.page('main')).lang === locale ? true : undefined));
    w.note(`after the language link: focus on ${await w.focused('main')}`);
    await w.shot(`language ${locale}`);
  }

  // Sign-up, typed as a person types it.
  await w.click('main', 'form.panel .links button:not([lang])', undefined);
  await waitFor('the name field', () => app.inPage<boolean>('main', `return !!document.querySelector('input[autocomplete=name]')`).then((b) => b || undefined));
  w.note(`sign-up form: focus on ${await w.focused('main')}`);
  await w.click('main', 'input[autocomplete=url]');
  await w.key('ctrl+a');
  await w.type(`127.0.0.1:${server.port}`);
  await w.click('main', 'input[autocomplete=name]');
  await w.type(text.name);
  await w.click('main', 'input[type=email]');
  await w.type(email);
  await w.click('main', 'input[type=password]');
  await w.type('short');
  await w.key('Return');
  await sleep(500);
  await w.shot('sign-up, password too short');
  w.note(`short password: error "${await app.inPage('main', `return document.querySelector('form.panel .error')?.textContent`)}", focus on ${await w.focused('main')}`);
  await w.key('ctrl+a');
  await w.type(password);
  await w.key('Return');
  await waitFor('onboarding', () => app.inPage<boolean>('main', `return !!document.querySelector('.onboarding')`).then((b) => b || undefined), 15_000);
  // A burst right after the switch: any flash of the wrong language or theme.
  for (let i = 0; i < 3; i++) {
    w.note(`onboarding t+${i * 200} ms: ${JSON.stringify(await w.page('main'))}`);
    await sleep(200);
  }
  for (let step = 1; step <= 4; step++) {
    await w.shot(`onboarding ${step}`);
    w.note(`onboarding ${step}: focus on ${await w.focused('main')}; clipped ${JSON.stringify(await w.clipped('main'))}`);
    await w.click('main', '.onboarding-actions button.primary');
  }
  await waitFor('the shell', () => app.inPage<boolean>('main', `return !!document.querySelector('.sidebar')`).then((b) => b || undefined), 10_000);
  await sleep(800);
  await w.shot('home after onboarding');
  w.note(`home: focus on ${await w.focused('main')}; clipped ${JSON.stringify(await w.clipped('main'))}; windows ${JSON.stringify(await visibleLabels(app.pid))}`);

  // Quick capture from the hotkey.
  await exec('xdotool', ['mousemove', '900', '500']);
  await w.key('ctrl+shift+space');
  await waitFor('capture shown', async () => ((await w.mapped('capture')) ? true : undefined));
  await sleep(300);
  w.note(`capture: page ${JSON.stringify(await w.page('capture'))}; focus on ${await w.focused('capture')}; hasFocus ${await app.inPage('capture', 'return document.hasFocus()')}`);
  await w.type(text.capture);
  await w.shot('capture typed');
  await w.key('Return');
  await sleep(1200);
  await w.shot('capture after Enter');
  w.note(`capture after Enter: shown ${await w.mapped('capture')}`);
  const state = await hubState(app);
  w.note(`hub queued ${state.queued}`);
  const requests = await server.requests();
  w.note(`capture requests: ${JSON.stringify(requests.filter((r) => r.operation === 'capture').map((r) => [r.status, r.body]))}`);

  // An important reminder fires and escalates to the alert.
  await server.seed({ email, reminders: [{ message: text.reminder, level: 'important' }] });
  await server.control('POST', 'tick');
  await sleep(1500);
  await w.shot('reminder fired');
  w.note(`bell after the reminder fired: ${await app.inPage('main', `return document.querySelector('.notif-count')?.textContent ?? 'no count'`)}`);
  for (let i = 0; i < 10 && !(await w.mapped('alert')); i++) {
    await server.control('POST', 'clock', { advanceMs: 60_000 });
    await sleep(700);
  }
  w.note(`alert shown ${await w.mapped('alert')}; focus in alert ${await w.focused('alert')}`);
  await w.shot('alert');
  w.note(`alert: page ${JSON.stringify(await w.page('alert'))}; clipped ${JSON.stringify(await w.clipped('alert'))}`);
  await w.click('alert', '.alert .actions button.primary');
  await sleep(1000);
  w.note(`alert after Done: shown ${await w.mapped('alert')}`);
  await w.shot('after Done');

  // A focus session: Ctrl+3 opens the focus view.
  const mainXid = String(await windowOf('main', app.pid));
  await exec('xdotool', ['windowfocus', '--sync', mainXid]);
  await w.key('ctrl+3');
  await waitFor('focus view', () => app.inPage<boolean>('main', `return !!document.querySelector('.focus-form')`).then((b) => b || undefined));
  await sleep(500);
  await w.shot('focus view');
  w.note(`focus form: focus on ${await w.focused('main')}; clipped ${JSON.stringify(await w.clipped('main'))}`);
  const hasTitle = await app.inPage<boolean>('main', `return !!document.querySelector('.focus-form input[type=text], .focus-form input:not([type])')`);
  if (hasTitle) {
    await w.click('main', '.focus-form input[type=text], .focus-form input:not([type])');
    await w.type(text.focusTask);
  }
  await w.shot('focus form filled');
  await w.click('main', '.focus-start');
  await waitFor('running', () => app.inPage<boolean>('main', `return !!document.querySelector('.focus-running')`).then((b) => b || undefined), 10_000);
  await sleep(1500);
  await w.shot('focus running');
  w.note(`running: focus on ${await w.focused('main')}; clipped ${JSON.stringify(await w.clipped('main'))}`);
  await w.click('main', '.focus-actions button.ghost');
  await waitFor('paused', () => app.inPage<boolean>('main', `return !!document.querySelector('.focus-paused')`).then((b) => b || undefined));
  await w.shot('focus paused');
  await w.click('main', '.focus-paused button.primary');
  await waitFor('running again', () => app.inPage<boolean>('main', `return !!document.querySelector('.focus-running')`).then((b) => b || undefined), 10_000);
  await server.control('POST', 'clock', { advanceMs: 60 * 60_000 });
  await waitFor('close-out', () => app.inPage<boolean>('main', `return !!document.querySelector('.focus-closeout')`).then((b) => b || undefined), 15_000);
  await w.shot('focus close-out');
  w.note(`close-out: clipped ${JSON.stringify(await w.clipped('main'))}; windows ${JSON.stringify(await visibleLabels(app.pid))}`);
  await w.click('main', '.focus-closeout button.primary');
  await sleep(1200);
  await w.shot('focus done');

  // Sign-out from the settings.
  await exec('xdotool', ['windowfocus', '--sync', mainXid]);
  await w.key('ctrl+9');
  await waitFor('settings', () => app.inPage<boolean>('main', `return !!document.querySelector('.settings-nav')`).then((b) => b || undefined));
  await sleep(500);
  await w.shot('settings');
  const unpair = await app.inPage<string>('main', `return [...document.querySelectorAll('.settings-section button')].map((b) => b.textContent.trim()).join(' | ')`);
  w.note(`settings first section buttons: ${unpair}`);
  await w.click('main', '.settings-section fieldset.stop > button');
  await sleep(400);
  await w.shot('sign-out asked');
  await w.click('main', '.settings-section .confirm button.danger, .settings-section .confirm button.primary');
  await waitFor('sign-in again', () => app.inPage<boolean>('main', `return !!document.querySelector('form.panel')`).then((b) => b || undefined), 10_000);
  await sleep(600);
  await w.shot('signed out');
  w.note(`signed out: page ${JSON.stringify(await w.page('main'))}; focus on ${await w.focused('main')}; windows ${JSON.stringify(await visibleLabels(app.pid))}; paired ${(await hubState(app)).paired}`);
  w.note(`standard error: ${app.stderr().trim() === '' ? 'empty' : 'not empty'}`);
  console.log(`wrote ${montage(w.shots, join(out, `walk-${locale}.png`), 4)}`);
  return w.notes;
}

async function main() {
  for (const locale of ['en', 'he'] as const) {
    if (only && only !== locale) continue;
    try {
      await walk(locale);
    } catch (e) {
      console.error(`walk ${locale} stopped:`, e);
      process.exitCode = 1;
    }
  }
}

void main();
