// The main window against the fake server: signing up and in through the form, the shell's
// shortcuts under two keyboard layouts, a language switch, the bell's reminders, and a second
// launch bringing the window forward.
import { visibleLabels, type DrivenApp } from '../app';
import { FakeServer } from '../fakeServer';
import { currentView, keyboardLayout, keysToMain, press, submitSignInForm, textOf, waitForElement, waitForText } from '../mainWindow';
import type { Scenario } from '../runner';
import { noteSecret } from '../secrets';
import { hubResult, hubState, startSignedIn, startSignedOut } from '../session';
import { check, checkEqual, waitFor } from '../wait';
import { viewNames } from '../../../ui/src/shared/hub/hubState';
import { recordOf, type Dictionary } from '../../../ui/src/shared/i18n';

const startAtLogin = async (app: DrivenApp) => (await app.invoke('main', 'host:autostart|is_enabled')).value;
const stored = (app: DrivenApp, key: string) => app.inPage<string | null>('main', 'return localStorage.getItem(arguments[0]);', [key]);

/** The body of the last logged request of `operation`. */
async function lastBody(server: FakeServer, operation: string): Promise<unknown> {
  const found = (await server.requests()).filter((r) => r.operation === operation);
  check(found.length > 0, `no ${operation} request`);
  return found.at(-1)?.body;
}

async function errorShown(app: DrivenApp, text: string): Promise<void> {
  await waitForText(app, 'form.panel .error', text);
}

/** Past onboarding, however far it is built: its skip link, else its one button. */
async function leaveOnboarding(app: DrivenApp): Promise<void> {
  await app.inPage('main', `(document.querySelector('.onboarding .onb-skip') || document.querySelector('.onboarding-actions button')).click(); return null;`);
  await waitForElement(app, '.app .sidebar');
}

export const mainWindow: Scenario[] = [
  {
    name: 'main window: sign-up with a typed address leads on; errors by code; reset; sign-in; start at login switched on once',
    timeoutMs: 90_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const passwords = { first: 'correct horse 41', wrong: 'not the password 7f', next: 'a new passphrase 9c' };
      Object.values(passwords).forEach(noteSecret);
      const app = await startSignedOut(ctx);
      await app.mainShownByHub();
      await waitForElement(app, 'form.panel');
      const t: Dictionary = recordOf((await hubState(app)).locale === 'en' ? 'en' : 'he');
      checkEqual(await startAtLogin(app), false, 'start at login before the first sign-in');
      const address = `127.0.0.1:${server.port}`;

      await submitSignInForm(app, { server: '', email: 'ada@velmora.test', password: 'x' });
      await errorShown(app, t.pairBadUrl);
      await submitSignInForm(app, { server: '127.0.0.1:1' });
      await errorShown(app, t.pairUnreachable);
      checkEqual((await server.requests()).length, 0, 'requests to the server so far');

      // Sign-up: the name is blanks only, so none is sent.
      await press(app, t.authToSignUp);
      await submitSignInForm(app, { server: address, name: '   ', email: 'ada@velmora.test', password: passwords.first });
      await waitForElement(app, '.onboarding');
      checkEqual(
        await lastBody(server, 'signUp'),
        { email: 'ada@velmora.test', password: '***', deviceName: 'Desktop (Linux)', deviceKind: 'desktop', locale: (await hubState(app)).locale },
        'sign-up body',
      );
      checkEqual(await stored(app, 'serverUrl'), `http://${address}`, 'stored server address');
      checkEqual(await stored(app, 'onboarding'), 'pending', 'onboarding owed');
      checkEqual(await stored(app, 'autostartInitialised'), '1', 'start at login asked');
      checkEqual(await startAtLogin(app), true, 'start at login after the sign-up');
      await leaveOnboarding(app);

      // The user switches start at login off; a later sign-in leaves it off.
      await app.invoke('main', 'host:autostart|disable');
      await hubResult(app, 'main', 'unpair');
      await waitForElement(app, 'form.panel');

      await submitSignInForm(app, { server: address, email: 'ada@velmora.test', password: passwords.wrong });
      await errorShown(app, t.authWrongPassword);

      await press(app, t.authForgot);
      await submitSignInForm(app, {});
      await waitForText(app, 'form.panel [role="status"]', t.authCodeSent);
      checkEqual(await lastBody(server, 'forgotPassword'), { email: 'ada@velmora.test' }, 'forgot-password body');
      const { items } = await server.control<{ items: { email: string; code: string }[] }>('GET', 'outbox');
      const code = items.at(-1)?.code ?? '';
      await submitSignInForm(app, { code, password: passwords.next });
      await waitForText(app, 'form.panel [role="status"]', t.authPasswordChanged);
      checkEqual(await lastBody(server, 'resetPassword'), { email: 'ada@velmora.test', code, password: '***' }, 'reset body');
      checkEqual(await textOf(app, 'form.panel h1'), t.authTitle.signIn, 'mode after the reset');
      checkEqual(await app.inPage('main', `return document.querySelector('form.panel input[type="password"]').value;`), '', 'password field after the reset');

      await submitSignInForm(app, { password: passwords.next });
      await waitForElement(app, '.app .sidebar');
      checkEqual(
        await lastBody(server, 'signIn'),
        { email: 'ada@velmora.test', password: '***', deviceName: 'Desktop (Linux)', deviceKind: 'desktop' },
        'sign-in body',
      );
      checkEqual(await startAtLogin(app), false, 'start at login after the second sign-in');
      check((await hubState(app)).paired, 'the hub is paired after the sign-in');
    },
  },
  {
    name: 'main window: Ctrl+1…9 and Ctrl+K under two layouts, Hebrew on the same view, the bell’s reminders, a second launch',
    timeoutMs: 90_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const fireAt = new Date(Date.now() - 60_000).toISOString();
      const { app, profile } = await startSignedIn(ctx, server, {
        seed: {
          locale: 'en',
          reminders: [
            { message: 'Call the bank', fireAt, state: 'sent', level: 'important' },
            { message: 'Water the plants', fireAt, state: 'sent' },
          ],
        },
      });
      await app.invoke('hub', 'open_window', { label: 'main' });
      await waitForElement(app, '.app .sidebar');
      const en = recordOf('en');

      try {
        for (const [layout, k] of [['us', 'ctrl+k'], ['il', 'ctrl+hebrew_lamed']] as const) {
          await keyboardLayout(layout);
          for (const [i, view] of viewNames.entries()) {
            await keysToMain(app, `ctrl+${i + 1}`);
            await waitFor(`Ctrl+${i + 1} under ${layout}`, async () => ((await currentView(app))?.includes(en.views[view]) ? true : undefined));
          }
          await keysToMain(app, k);
          await waitForElement(app, '.palette');
          await keysToMain(app, 'Escape');
          await waitFor('the palette to close', async () => ((await textOf(app, '.palette')) === null ? true : undefined));
        }
      } finally {
        await keyboardLayout('us');
      }

      // The bell: one reminder snoozed for an hour, the other done; neither offers undo.
      await waitForText(app, '.notif-count', '2');
      await app.inPage('main', `document.querySelector('.notif-bell').click(); return null;`);
      await waitForElement(app, '.notif-item');
      const item = (message: string) =>
        app.inPage<number>('main', `return [...document.querySelectorAll('.notif-item')].findIndex((i) => i.textContent.includes(arguments[0])) + 1;`, [message]);
      await press(app, en.btnSnooze, `.notif-item:nth-child(${await item('Call the bank')})`);
      await press(app, en.snoozeLabel('1h', 15), `.notif-item:nth-child(${await item('Call the bank')})`);
      await waitFor('one reminder left', async () => ((await textOf(app, '.notif-count')) === '1' ? true : undefined));
      await press(app, en.btnDone, `.notif-item:nth-child(${await item('Water the plants')})`);
      await waitForText(app, '.notif-panel .muted', en.notifEmpty);
      const acks = (await server.requests()).filter((r) => r.operation === 'ack').map((r) => r.body);
      checkEqual(acks, [{ action: 'snooze', preset: '1h' }, { action: 'done' }], 'acknowledgement bodies');
      checkEqual(await app.inPage('main', `return document.querySelector('.undo-bar').hidden;`), true, 'undo offered after an acknowledgement');

      // Hebrew: the page turns right to left and stays on its view.
      await keysToMain(app, 'Escape', 'ctrl+7');
      await waitFor('notes', async () => ((await currentView(app))?.includes(en.views.notes) ? true : undefined));
      await hubResult(app, 'main', 'setLocale', ['he']);
      const he = recordOf('he');
      await waitFor('the page in Hebrew', async () =>
        (await app.inPage<string>('main', `const r = document.documentElement; return r.lang + ' ' + r.dir;`)) === 'he rtl' ? true : undefined,
      );
      check((await currentView(app))?.includes(he.views.notes) === true, `view after the switch: ${await currentView(app)}`);

      // A second launch brings the hidden window forward, as it was.
      await app.invoke('main', 'host:core:window|hide', { label: 'main' });
      await waitFor('main hidden', async () => (!(await visibleLabels(app.pid)).includes('main') ? true : undefined));
      const second = ctx.plain(profile);
      checkEqual(await second.exit(5000), { code: 0, signal: null }, 'how the second launch ended');
      await waitFor('main shown by the running instance', async () => ((await visibleLabels(app.pid)).includes('main') ? true : undefined));
      check((await currentView(app))?.includes(he.views.notes) === true, 'main kept its view');
    },
  },
];
