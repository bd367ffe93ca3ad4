// One computer, two accounts: what one account typed never reaches the other, and after a
// sign-out no window shows what the earlier account loaded or was answered.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import type { DrivenApp, WidgetLabel } from '../app';
import { FakeServer, type LoggedRequest } from '../fakeServer';
import { press, submitSignInForm, typeInto, waitForElement } from '../mainWindow';
import type { Scenario } from '../runner';
import { noteSecret } from '../secrets';
import { hubResult, startSignedIn, waitForHubState } from '../session';
import { pressKeys } from '../x11';
import { check, checkEqual, waitFor } from '../wait';
import { recordOf } from '../../../ui/src/shared/i18n';

const run = promisify(execFile);
const en = recordOf('en');
const FIRST = { email: 'ann@velmora.test', password: 'ann-first-account-2026', locale: 'en' };
const OTHER = { email: 'bea@velmora.test', password: 'bea-second-account-2026', locale: 'en' };

const textOf = (r: LoggedRequest) => (r.body as { text?: string } | null)?.text;

/** Signs out as the user does: settings, the general section, the button and its confirmation. */
async function signOutFromSettings(app: DrivenApp): Promise<void> {
  await hubResult(app, 'main', 'openMain', [{ view: 'settings' }]);
  await waitForElement(app, '.settings-nav');
  await app.inPage('main', `document.querySelectorAll('.settings-nav button')[0].click(); return null;`);
  await press(app, en.unpair, '.settings-section');
  await press(app, en.unpair, '.settings-section .confirm');
  await waitForElement(app, 'form.panel');
}

/** The other account signs in through the main window's form and the hub is connected for it. */
async function otherAccountSignsIn(app: DrivenApp, server: FakeServer): Promise<string> {
  const seeded = await server.seed(OTHER);
  noteSecret(OTHER.password);
  await submitSignInForm(app, { server: `127.0.0.1:${server.port}`, email: OTHER.email, password: OTHER.password });
  await waitForHubState(app, 'paired and connected again', (s) => s.paired && s.live.connected, 20_000);
  return seeded.token;
}

/** An account signs in through the main window's form, and the hub is connected for it. */
async function signsIn(app: DrivenApp, server: FakeServer, account: { email: string; password: string }): Promise<void> {
  noteSecret(account.password);
  await submitSignInForm(app, { server: `127.0.0.1:${server.port}`, email: account.email, password: account.password });
  await waitForHubState(app, `${account.email} signed in and connected`, (s) => s.paired && s.live.connected, 20_000);
}

/** How many of the account's tasks carry exactly this title, read with a token of the account. */
async function tasksTitled(server: FakeServer, token: string, title: string): Promise<number> {
  const { value } = await server.api<{ items: { title: string }[] }>('GET', '/tasks?limit=200', token);
  return value.items.filter((t) => t.title === title).length;
}

/**
 * An event under way from this minute for two hours: the today widget lists it at any hour, also
 * late in the evening, when the demo day has nothing left for today.
 */
function eventUnderWay(title: string) {
  const thisMinute = Math.floor(Date.now() / 60_000) * 60_000;
  return { title, startsAt: new Date(thisMinute).toISOString(), endsAt: new Date(thisMinute + 2 * 3600_000).toISOString() };
}

/** Every text shown in the window's page. */
function pageText(app: DrivenApp, label: WidgetLabel | 'main'): Promise<string> {
  return app.inPage<string>(label, `return document.body.innerText;`);
}

export const accountSwitch: Scenario[] = [
  {
    name: 'a quick capture typed while GET /me fails and the server answers 503 never reaches another account signed in after it',
    timeoutMs: 120_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      await server.fail({ operation: 'me', status: 500 });
      await server.fail({ operation: 'capture', status: 503 });
      const { app } = await startSignedIn(ctx, server, { seed: { email: 'ann@velmora.test', locale: 'en' } });
      const text = `private note of ann ${ctx.tag.slice(0, 8)}`;

      await pressKeys('ctrl+shift+space');
      await waitFor('the capture input focused', () =>
        app.inPage<boolean>('capture', `return document.hasFocus() && document.activeElement === document.querySelector('input') || undefined;`),
      );
      await run('xdotool', ['type', '--delay', '20', text]);
      await run('xdotool', ['key', 'Return']);
      await waitForHubState(app, 'the capture queued', (s) => s.queued === 1);

      await signOutFromSettings(app);
      const otherToken = await otherAccountSignsIn(app, server);
      await server.clearFailures();
      // A new connection flushes the queue; the settings read started after it marks that it has run.
      await server.clearRequests();
      await server.closeLive();
      await waitFor('the settings read after the reconnect', async () =>
        (await server.requests()).some((r) => r.operation === 'settings') ? true : undefined,
      20_000);
      await waitForHubState(app, 'connected', (s) => s.live.connected);
      const own = await hubResult<{ status: string }>(app, 'capture', 'capture', ['note of bea']);
      checkEqual(own.status, 'sent', 'the other account’s own capture');

      const attempts = (await server.requests()).filter((r) => r.operation === 'capture' && textOf(r) === text);
      checkEqual(attempts, [], 'requests carrying the first account’s text since the other signed in');
      const { value } = await server.api<{ items: { title: string }[] }>('GET', '/tasks?limit=200', otherToken);
      check(!value.items.some((t) => t.title.includes(text)), 'the text stored in the other account');
      checkEqual((await hubResult<{ queued: number }>(app, 'main', 'getState')).queued, 1, 'the text still waiting for its own account');
    },
  },
  {
    name: 'a brain dump answered 503 after a sign-out never reaches the account signed in next, and reaches its own once when it signs in again',
    timeoutMs: 150_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const ann = await server.seed(FIRST);
      const bea = await server.seed(OTHER);
      const app = await ctx.driven(ctx.profile());
      await app.mainShownByHub();
      await signsIn(app, server, FIRST);
      const text = `a private thought of ann ${ctx.tag.slice(0, 8)}`;

      // The server takes its time over the dump, then fails it.
      await server.fail({ operation: 'capture', status: 503, delayMs: 9000, times: 1 });
      await hubResult(app, 'main', 'openMain', [{ view: 'braindump' }]);
      await waitForElement(app, '#dump-text');
      await typeInto(app, '#dump-text', text);
      await press(app, en.dumpSend);
      await waitFor('the dump on its way', async () => ((await app.inPage<string>('main', `return document.querySelector('.dump-actions button').textContent;`)) === en.dumpSorting ? true : undefined));

      // Meanwhile the user signs out and another account signs in.
      await signOutFromSettings(app);
      await signsIn(app, server, OTHER);
      await waitForHubState(app, 'the dump handed over to the queue', (s) => s.queued === 1, 30_000);
      const [failed, ...more] = (await server.requests()).filter((r) => r.operation === 'capture' && textOf(r) === text);
      check(failed?.status === 503 && failed.idempotencyKey !== null && more.length === 0, `the dump's own request: ${JSON.stringify(failed)}`);
      // The other account's next connection flushes its queue: the dump is not in it.
      await server.clearRequests();
      await server.closeLive();
      await waitFor('the settings read after the reconnect', async () => ((await server.requests()).some((r) => r.operation === 'settings') ? true : undefined), 20_000);
      await waitForHubState(app, 'connected', (s) => s.live.connected);
      const sentSince = (await server.requests()).filter((r) => r.operation === 'capture' && textOf(r) === text);
      checkEqual(sentSince, [], 'requests carrying the dump while the other account is signed in');
      checkEqual(await tasksTitled(server, bea.token, text), 0, 'the dump in the other account');

      // The first account signs in again: its dump arrives, once, under the key it was first sent with.
      await signOutFromSettings(app);
      await signsIn(app, server, FIRST);
      await waitForHubState(app, 'the queue sent', (s) => s.queued === 0, 20_000);
      await waitFor('the dump in its own account', async () => ((await tasksTitled(server, ann.token, text)) === 1 ? true : undefined), 10_000);
      checkEqual(await tasksTitled(server, bea.token, text), 0, 'the dump in the other account');
      const attempts = (await server.requests()).filter((r) => r.operation === 'capture' && textOf(r) === text);
      checkEqual(attempts.map((r) => [r.status, r.idempotencyKey]), [[201, failed!.idempotencyKey]], 'the dump sent again');
      checkEqual(await tasksTitled(server, ann.token, text), 1, 'tasks made of the dump in its own account');
    },
  },
  {
    name: 'after a sign-out, and after another account signs in, no window shows the first account’s lists or replies',
    timeoutMs: 120_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx, { demo: true });
      const { app } = await startSignedIn(ctx, server, { seed: { email: 'demo@velmora.test', events: [eventUnderWay('Quarterly planning')] } });
      await hubResult(app, 'main', 'setWidgets', [{ today: { enabled: true }, capture: { enabled: true } }]);
      const titles = await waitFor('the today list', async () => {
        const found = await app.inPage<string[]>('widget-today', `return [...document.querySelectorAll('.wtext')].map((e) => e.textContent);`);
        return found.length > 0 ? found : undefined;
      }, 15_000);
      await app.inPage(
        'widget-capture',
        `const field = document.querySelector('.wcapture input');
         Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, 'Call the plumber about the tap');
         field.dispatchEvent(new Event('input', { bubbles: true }));
         document.querySelector('.wcapture').requestSubmit();
         return null;`,
      );
      const reply = await waitFor('the reply in the capture widget', async () => {
        const shown = await app.inPage<string | null>('widget-capture', `const s = document.querySelector('.wstatus'); return s ? s.textContent : null;`);
        return shown && shown !== en.captureSending ? shown : undefined;
      }, 15_000);

      const shows = async (what: string) => {
        for (const label of ['widget-today', 'widget-capture', 'main'] as const) {
          const text = await pageText(app, label);
          for (const title of titles) check(!text.includes(title), `${label} shows "${title}" ${what}`);
          check(!text.includes(reply), `${label} shows the reply "${reply}" ${what}`);
        }
      };
      await signOutFromSettings(app);
      await waitFor('the widgets emptied', async () => ((await pageText(app, 'widget-today')).includes(titles[0]!) ? undefined : true), 10_000);
      await shows('after the sign-out');
      await otherAccountSignsIn(app, server);
      await waitForElement(app, '.sidebar');
      await shows('after the other account signed in');
    },
  },
];
