// The main window against the demo day, in Hebrew and English, light and dark: the sign-in
// screen in its modes and with its errors, then the shell with its navigation, the palette, the
// bell's reminders and the undo bar.
// usage: scripts/look main [out-dir]
import { join } from 'node:path';
import { recordOf } from '../../../ui/src/shared/i18n';
import { LOOKS, lookName, montage, runLook, type Look, type LookRun } from '../lookKit';
import { press, submitSignInForm, waitForElement, waitForText } from '../mainWindow';
import { sleep, waitFor } from '../wait';

const DEMO = { email: 'demo@velmora.test', password: 'demo-day-2026' };

type Shots = Map<string, { file: string; caption: string }[]>;

async function shoot(run: LookRun, shots: Shots, step: string, look: Look): Promise<void> {
  await run.app.inPage('main', 'await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return null;');
  await sleep(150);
  const file = await run.shoot('main', `main-${step}-${lookName(look)}`);
  shots.set(step, [...(shots.get(step) ?? []), { file, caption: `${step} ${lookName(look)}` }]);
}

async function signInScreens(run: LookRun, shots: Shots, look: Look, address: string): Promise<void> {
  const t = recordOf(look.locale);
  const app = run.app;
  await waitForElement(app, 'form.panel');
  await shoot(run, shots, 'sign-in', look);
  await submitSignInForm(app, { server: address, email: '', password: '' });
  await shoot(run, shots, 'sign-in-empty', look);
  await submitSignInForm(app, { server: address, email: DEMO.email, password: 'not the password' });
  await waitForText(app, 'form.panel .error', t.authWrongPassword);
  await shoot(run, shots, 'wrong-password', look);
  await submitSignInForm(app, { server: 'localhost:1' });
  await waitForText(app, 'form.panel .error', t.pairUnreachable);
  await shoot(run, shots, 'unreachable', look);
  await submitSignInForm(app, { server: 'ftp://files' });
  await waitForText(app, 'form.panel .error', t.pairBadUrl);
  await shoot(run, shots, 'bad-address', look);
  await press(app, t.authToSignUp);
  await submitSignInForm(app, { server: address, name: 'Dana', password: '' });
  await shoot(run, shots, 'sign-up', look);
  await press(app, t.authToSignIn);
  await press(app, t.authForgot);
  await submitSignInForm(app, {});
  await waitForText(app, 'form.panel [role="status"]', t.authCodeSent);
  await shoot(run, shots, 'reset', look);
  await press(app, t.authToSignIn);
}

async function shellScreens(run: LookRun, shots: Shots, look: Look): Promise<void> {
  const app = run.app;
  await waitForElement(app, '.app .sidebar');
  await app.inPage('main', `document.querySelector('.nav-item').click(); return null;`);
  await sleep(800); // the home view's cards load
  await shoot(run, shots, 'shell', look);
  await app.inPage('main', `document.querySelector('.command-trigger').click(); return null;`);
  await waitForElement(app, '.palette input');
  await shoot(run, shots, 'palette', look);
  await app.inPage('main', `document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true })); return null;`);
  await app.inPage('main', `document.querySelector('.notif-bell').click(); return null;`);
  await waitForElement(app, '.notif-panel');
  await shoot(run, shots, 'bell', look);
  await app.inPage('main', `document.querySelector('.notif-actions button[aria-label]').click(); return null;`);
  await shoot(run, shots, 'bell-snooze', look);
  await app.inPage('main', `document.querySelector('.notif-bell').click(); return null;`);
  // A task ticked on the home view: the undo bar.
  await app.inPage('main', `document.querySelector('.checklist input[type="checkbox"]:not(:checked)').click(); return null;`);
  await waitForElement(app, '.undo-bar:not([hidden])');
  await shoot(run, shots, 'undo', look);
  // Undone, so each look finds the same task to tick; on a slow machine the bar's six seconds
  // may be over once both pictures are taken, and the next look ticks another task.
  await app.inPage('main', `document.querySelector('.undo-bar:not([hidden]) button')?.click(); return null;`);
  await waitForElement(app, '.undo-bar[hidden]');
}

runLook('main', async (run) => {
  // A few minutes on: the first reminders of the demo day have fired.
  await run.server.control('POST', 'clock', { advanceMs: 3 * 60000 });
  await run.app.invoke('hub', 'open_window', { label: 'main' });
  const shots: Shots = new Map();
  const address = `127.0.0.1:${run.server.port}`;

  await run.hub('unpair');
  for (const look of LOOKS) {
    await run.setLook(look, ['main']);
    await signInScreens(run, shots, look, address);
  }
  await run.server.clearRequests();
  await submitSignInForm(run.app, { server: address, ...DEMO });
  // The hub takes the account's language once it has read the account: only then set the look's.
  await waitFor('the account read', async () => ((await run.server.requests()).some((r) => r.operation === 'me') ? true : undefined));
  await sleep(500);
  for (const look of LOOKS) {
    await run.setLook(look, ['main']);
    await shellScreens(run, shots, look);
  }
  for (const [step, files] of shots) console.log(`wrote ${montage(files, join(run.out, `main-${step}.png`), 4)}`);
});
