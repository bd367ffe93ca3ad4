// Settings and onboarding against the fake server, in the real app: what each section sends (one
// request, its exact body), what it changes on this computer (every window's language and theme,
// the autostart entry, the widget windows), the links it hands to the desktop (caught, never
// opened), the Telegram link and the calendar's wait on the page's own clock, account deletion;
// the way its drop-down lists read on screen in each language; and a new account's onboarding
// through to home.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import type { DrivenApp, WindowLabel } from '../app';
import { FakeServer, type LoggedRequest } from '../fakeServer';
import { press, submitSignInForm, textOf, typeInto, waitForElement, waitForText } from '../mainWindow';
import { closeOptionList, cutLines, listTextLines, listTextMargins, openOptionList, textSide, typeInList, waitForListClosed, type TextMargins } from '../optionList';
import { pressKeys } from '../x11';
import { PageClock } from '../pageClock';
import type { Scenario } from '../runner';
import { noteSecret } from '../secrets';
import { hubResult, hubState, startSignedIn, startSignedOut, waitForHubState } from '../session';
import { catchUrls, type UrlCatcher } from '../urlCatcher';
import { check, checkEqual, waitFor } from '../wait';
import { recordOf } from '../../../ui/src/shared/i18n';

const en = recordOf('en');
const he = recordOf('he');

const sections = ['general', 'widgets', 'appearance', 'account', 'telegram', 'reminders', 'calendar', 'memory', 'data', 'about'] as const;
type Section = (typeof sections)[number];

/** A script run in the main window; a throw fails the scenario. */
const inMain = <T = null>(app: DrivenApp, script: string, args: unknown[] = []) => app.inPage<T>('main', script, args);

async function openSection(app: DrivenApp, section: Section): Promise<void> {
  await inMain(app, `document.querySelectorAll('.settings-nav button')[arguments[0]].click(); return null;`, [sections.indexOf(section)]);
  await waitFor(`the section ${section}`, async () =>
    (await inMain<boolean>(app, `return document.querySelector('.settings-nav .active') === document.querySelectorAll('.settings-nav button')[arguments[0]];`, [sections.indexOf(section)]))
      ? true
      : undefined,
  );
}

/** Ticks or unticks the checkbox of the check row reading `text`. */
async function toggle(app: DrivenApp, text: string): Promise<void> {
  await inMain(
    app,
    `const row = [...document.querySelectorAll('.settings-section label.check')].find((l) => l.textContent.trim() === arguments[0]);
     if (!row) throw new Error('no check row ' + arguments[0]);
     row.querySelector('input').click();
     return null;`,
    [text],
  );
}

/** Types into the number or phone field of the row labelled `label` and leaves it. */
async function enterField(app: DrivenApp, label: string, value: string): Promise<void> {
  await inMain(
    app,
    `const [label, value] = arguments;
     const row = [...document.querySelectorAll('.settings-section label.stop-row')].find((l) => l.querySelector('span').textContent === label);
     if (!row) throw new Error('no field ' + label);
     const input = row.querySelector('input');
     input.focus();
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
     input.dispatchEvent(new Event('input', { bubbles: true }));
     input.blur();
     return null;`,
    [label, value],
  );
}

async function choose(app: DrivenApp, selector: string, value: string): Promise<void> {
  await inMain(
    app,
    `const select = document.querySelector(arguments[0]);
     select.value = arguments[1];
     select.dispatchEvent(new Event('change', { bubbles: true }));
     return null;`,
    [selector, value],
  );
}

type Change = { method: string; path: string; body: unknown };

/**
 * The server's log read in steps: each step's changes (everything but reads and the hub's
 * heartbeat, which runs on its own clock) must be exactly the ones expected.
 */
class ChangeLog {
  private seen = 0;
  constructor(private readonly server: FakeServer) {}

  async skip(): Promise<void> {
    this.seen = (await this.server.requests()).at(-1)?.seq ?? 0;
  }

  private async since(): Promise<LoggedRequest[]> {
    return (await this.server.requests()).filter((r) => r.seq > this.seen);
  }

  async expect(what: string, changes: Change[]): Promise<void> {
    const isChange = (r: LoggedRequest) => r.method !== 'GET' && r.operation !== 'heartbeat';
    const found = await waitFor(`${what}: ${changes.length} change(s) at the server`, async () => {
      const made = (await this.since()).filter(isChange);
      return made.length >= changes.length ? made : undefined;
    });
    // A moment for a second, unwanted request to show itself.
    await new Promise((resolve) => setTimeout(resolve, 300));
    const all = (await this.since()).filter(isChange);
    checkEqual(all.map(({ method, path, body }) => ({ method, path, body })), changes, what);
    this.seen = Math.max(this.seen, ...(await this.since()).map((r) => r.seq), found.at(-1)?.seq ?? 0);
  }

  async count(operation: string): Promise<number> {
    return (await this.server.requests()).filter((r) => r.operation === operation).length;
  }
}

async function documentOf(app: DrivenApp, label: WindowLabel) {
  return app.inPage<{ lang: string; dir: string; theme: string | null }>(
    label,
    `const root = document.documentElement; return { lang: root.lang, dir: root.dir, theme: root.getAttribute('data-theme') };`,
  );
}

// Every window takes the language; the theme all that draw but the alert, which keeps the
// system's look, and the hidden hub.
const windows: WindowLabel[] = ['hub', 'main', 'capture', 'alert', 'widget', 'widget-today'];
const themed = (label: WindowLabel) => label !== 'hub' && label !== 'alert';

/** Waits until every open window shows the language, or the theme. */
async function seenEverywhere(app: DrivenApp, what: string, want: { lang: string } | { theme: string | null }): Promise<void> {
  for (const label of windows) {
    if ('theme' in want && !themed(label)) continue;
    await waitFor(`${what} in ${label}`, async () => {
      const seen = await documentOf(app, label);
      const ok = 'theme' in want ? seen.theme === want.theme : seen.lang === want.lang && seen.dir === (want.lang === 'he' ? 'rtl' : 'ltr');
      return ok ? true : undefined;
    });
  }
}

/** A drop-down list as the screen showed it: its texts' margins, and what of its items was cut. */
type ListSeen = { margins: TextMargins; cut: string | undefined };

/** Opens the list of `selector` with a click, reads it on the screen and closes it. */
async function seeList(app: DrivenApp, selector: string): Promise<ListSeen> {
  const items = await inMain<number>(app, `return document.querySelector(arguments[0]).options.length;`, [selector]);
  const at = await openOptionList(app, 'main', selector);
  const margins = await listTextMargins(at);
  const cut = cutLines(await listTextLines(at), at.height, items);
  await closeOptionList(app);
  return { margins, cut };
}

/** The section's drop-down list, opened with a click. */
async function sectionList(app: DrivenApp, section: Section): Promise<ListSeen> {
  await openSection(app, section);
  await waitForElement(app, '.settings-section select');
  return seeList(app, '.settings-section select');
}

const focusTaskList = '.focus-form select';

/** Opens the focus view and waits until its task list offers the seeded tasks. */
async function openFocusView(app: DrivenApp, tasks: number): Promise<void> {
  await hubResult(app, 'main', 'openMain', [{ view: 'focus' }]);
  await waitFor('the task list with the seeded tasks', async () =>
    (await inMain<number>(app, `return document.querySelector(arguments[0])?.options.length ?? 0;`, [focusTaskList])) > tasks ? true : undefined,
  );
}


const chosenTask = (app: DrivenApp) => inMain<string>(app, `return document.querySelector(arguments[0]).selectedOptions[0].textContent;`, [focusTaskList]);

/**
 * The focus view's task list as the keyboard works it: letters typed move to the item they start,
 * Enter chooses it, Escape leaves the choice as it was.
 */
async function chooseWithKeys(app: DrivenApp): Promise<void> {
  await openOptionList(app, 'main', focusTaskList);
  await typeInList('pa');
  await pressKeys('Return');
  await waitForListClosed(app);
  await waitFor('the task typed chosen', async () => ((await chosenTask(app)) === 'Pay the electricity bill' ? true : undefined));
  await openOptionList(app, 'main', focusTaskList);
  await pressKeys('Down');
  await closeOptionList(app);
  checkEqual(await chosenTask(app), 'Pay the electricity bill', 'the task chosen after moving down and pressing Escape');
}

async function caught(urls: UrlCatcher, url: string): Promise<void> {
  await waitFor(`${url} handed to the desktop`, () => (urls.received().includes(url) ? true : undefined));
}

export const settingsScenarios: Scenario[] = [
  {
    name: 'settings: each section sends one request with its exact body; language and theme in every window; start at login; Telegram; calendar on the page clock; deletion',
    timeoutMs: 150_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const password = 'settings pass 5d';
      noteSecret(password);
      const profile = ctx.profile();
      const urls = catchUrls(profile);
      const entry = join(profile.env.XDG_CONFIG_HOME!, 'autostart', 'Velmora.desktop');
      const { app, seeded } = await startSignedIn(ctx, server, {
        profile,
        seed: { email: 'ada@velmora.test', password, name: 'Ada', locale: 'en' },
      });
      // A remembered fact, as the coach leaves one.
      const asked = await server.api<{ confirmationId: string }>('POST', '/chat', seeded.token, { text: 'remember that I like green tea' });
      await server.api('POST', `/ai/confirm/${asked.value.confirmationId}`, seeded.token, { accept: true });
      const facts = await server.api<{ items: { id: string }[] }>('GET', '/memory/facts', seeded.token);
      const log = new ChangeLog(server);
      await hubResult(app, 'main', 'setLocale', ['en']);
      await hubResult(app, 'main', 'openMain', [{ view: 'settings' }]);
      await waitForElement(app, '.settings-nav');
      await log.skip();

      // General: start at login on and off; the entry appears and goes.
      await openSection(app, 'general');
      await waitFor('start at login readable', async () =>
        (await inMain<boolean>(app, `return document.querySelector('.settings-section label.check input').disabled === false;`)) ? true : undefined,
      );
      await toggle(app, en.autostart);
      await waitFor('the autostart entry', () => (existsSync(entry) ? true : undefined));
      await waitFor('the box ticked', async () => ((await inMain<boolean>(app, `return document.querySelector('.settings-section label.check input').checked;`)) ? true : undefined));
      await toggle(app, en.autostart);
      await waitFor('the autostart entry gone', () => (existsSync(entry) ? undefined : true));

      // Widgets: a kind switched on opens its window; the opacity goes to the hub as a fraction.
      await openSection(app, 'widgets');
      await toggle(app, en.widgetNames.today);
      await waitForHubState(app, 'today on', (s) => (s.widgets as Record<string, { enabled: boolean }>).today!.enabled);
      check(await app.hasWidget('widget-today', 10_000), 'no window for the today widget');
      // A drag: its steps show as it moves, and the value goes when it ends.
      await inMain(app, `const s = document.querySelector('.settings-section input[type=range]'); s.value = '55'; s.dispatchEvent(new Event('input', { bubbles: true })); s.dispatchEvent(new Event('change', { bubbles: true })); return null;`);
      await waitForHubState(app, 'opacity 0.55', (s) => s.opacity === 0.55);
      await waitForText(app, '.settings-section label .ltr', '55%');

      // Appearance: dark and back, in every window.
      await openSection(app, 'appearance');
      await inMain(app, `document.querySelectorAll('.settings-section .segmented')[0].querySelectorAll('input')[2].click(); return null;`);
      await seenEverywhere(app, 'the dark theme', { theme: 'dark' });
      await inMain(app, `document.querySelectorAll('.settings-section .segmented')[0].querySelectorAll('input')[0].click(); return null;`);
      await seenEverywhere(app, 'the system theme', { theme: null });
      await log.expect('widgets and appearance stay on this computer', []);

      // Account: Hebrew and back, in every window, each written to the account once.
      await openSection(app, 'account');
      await waitForElement(app, '.settings-section select');
      await choose(app, '.settings-section select', 'he');
      await seenEverywhere(app, 'Hebrew', { lang: 'he' });
      await log.expect('the language', [{ method: 'PATCH', path: '/api/v1/me', body: { locale: 'he' } }]);
      await waitForText(app, '.settings-section legend', he.account);
      await choose(app, '.settings-section select', 'en');
      await seenEverywhere(app, 'English', { lang: 'en' });
      await log.expect('the language back', [{ method: 'PATCH', path: '/api/v1/me', body: { locale: 'en' } }]);
      await waitForElement(app, '.settings-section button.link');
      await press(app, en.verifyResend, '.settings-section');
      await waitFor('the resend confirmed', async () => ((await textOf(app, '.settings-section .muted'))?.includes(en.verifySent) ? true : undefined));
      await log.expect('the verification e-mail', [{ method: 'POST', path: '/api/v1/auth/resend-verification', body: null }]);

      // Telegram: a code, the bot receives it, the panel shows the link; then unlinked.
      await openSection(app, 'telegram');
      await waitForElement(app, '.telegram-link > button');
      await press(app, en.telegramLink, '.telegram-link');
      const command = await waitFor('the code', async () => (await textOf(app, '.telegram-link .ltr')) ?? undefined);
      const code = command.replace('/start ', '');
      await log.expect('a link code', [{ method: 'POST', path: '/api/v1/telegram/link', body: null }]);
      await press(app, en.telegramOpen, '.telegram-link');
      await caught(urls, `${server.url}/telegram-bot?start=${code}`);
      await server.control('POST', 'telegram/start', { code, name: 'Ada L' });
      await waitForText(app, '.telegram-status.ok', en.telegramLinkedTo('Ada L'), 10_000);
      await press(app, en.telegramUnlink, '.telegram-link');
      await press(app, en.telegramUnlink, '.telegram-link .confirm');
      await waitForText(app, '.telegram-status', en.telegramNotLinked);
      await log.expect('the unlink', [{ method: 'POST', path: '/api/v1/telegram/unlink', body: null }]);

      // Reminders: one request a field, with the field alone.
      await openSection(app, 'reminders');
      await waitForElement(app, '.settings-section input[type=tel]');
      await enterField(app, en.stopImportant, '7');
      await log.expect('a stop time', [{ method: 'PATCH', path: '/api/v1/settings', body: { importantExpireAfterMin: 7 } }]);
      await enterField(app, en.stopCritical, '721');
      await waitFor('the range text', async () =>
        (await inMain<string>(app, `return [...document.querySelectorAll('.settings-section label.stop-row')][1].querySelector('.muted').textContent;`)) === en.stopRange ? true : undefined,
      );
      await enterField(app, en.callPhone, '+972 50-123-4567');
      await log.expect('the phone', [{ method: 'PATCH', path: '/api/v1/settings', body: { escalationPhone: '+972501234567' } }]);
      await enterField(app, '⏰', '20');
      await log.expect('the short snooze', [{ method: 'PATCH', path: '/api/v1/settings', body: { snoozeShortMin: 20 } }]);
      await choose(app, '.settings-section label.stop-row select', 'off');
      await log.expect('the call level', [{ method: 'PATCH', path: '/api/v1/settings', body: { callFromLevel: 'off' } }]);
      await waitFor('the call fields hidden', async () => ((await inMain<boolean>(app, `return document.querySelector('.settings-section input[type=tel]') === null;`)) ? true : undefined));
      await waitForHubState(app, 'the short snooze from the server', (s) => s.snoozeShortMin === 20);

      // Memory: one fact forgotten.
      await openSection(app, 'memory');
      await waitForElement(app, '.fact-row');
      await press(app, en.memoryForget, '.fact-row');
      await log.expect('the fact', [{ method: 'DELETE', path: `/api/v1/memory/facts/${facts.value.items[0]!.id}`, body: null }]);
      await waitForText(app, '.settings-section .muted', en.memoryEmpty);

      // About: the version after the name; help by mail and the status page, caught.
      await openSection(app, 'about');
      const about = await waitFor('the version', async () => {
        const text = await textOf(app, '.settings-section p');
        return text && text !== en.brandName ? text : undefined;
      });
      check(/^Velmora · \d+\.\d+\.\d+/.test(about), `about line: ${about}`);
      await press(app, 'support@velmora.app', '.settings-section');
      await press(app, en.aboutStatus, '.settings-section');
      await caught(urls, 'mailto:support@velmora.app');
      await caught(urls, `${server.url}/status`);

      // Data: the export link, caught.
      await openSection(app, 'data');
      await press(app, en.dataExport, '.settings-section');
      await log.expect('the export', [{ method: 'POST', path: '/api/v1/me/export-link', body: null }]);
      await waitFor('the export link handed on', () => (urls.received().some((u) => u.startsWith(`${server.url}/exports/`)) ? true : undefined));

      // Calendar: the consent link caught; the wait polls on the page's clock and ends after five
      // minutes of it, back to "not connected"; then connected elsewhere, synced, disconnected.
      await openSection(app, 'calendar');
      await waitForElement(app, '.calendar-section button');
      const clock = await PageClock.install(app, 'main');
      await clock.hold(true);
      await press(app, en.calendarConnect, '.calendar-section');
      await waitForText(app, '.calendar-section .muted', en.calendarWaiting);
      await clock.hold(false);
      await log.expect('the connect', [{ method: 'POST', path: '/api/v1/integrations/google/connect', body: null }]);
      await caught(urls, `${server.url}/oauth/consent?state=${seeded.userId}`);
      const polls = await log.count('calendarStatus');
      await clock.advance(60_000);
      await clock.advance(60_000);
      await clock.advance(60_000);
      await clock.advance(60_000);
      await clock.advance(59_000);
      checkEqual(await textOf(app, '.calendar-section .muted'), en.calendarWaiting, 'the status line at 299 s');
      await waitFor('polls at the server', async () => ((await log.count('calendarStatus')) > polls + 10 ? true : undefined));
      await clock.advance(1_000);
      await waitForText(app, '.calendar-section .muted', en.calendarNotConnected);
      const stopped = await log.count('calendarStatus');
      checkEqual(await clock.advance(120_000), 0, 'timers left on the page clock');
      await new Promise((resolve) => setTimeout(resolve, 500));
      checkEqual(await log.count('calendarStatus'), stopped, 'status polls after the wait ended');
      await server.control('POST', 'calendar/consent', { email: 'ada@velmora.test' });
      await openSection(app, 'memory');
      await openSection(app, 'calendar');
      await waitForElement(app, '.calendar-section .actions');
      await log.skip();
      await press(app, en.calendarSyncNow, '.calendar-section');
      await log.expect('the sync', [{ method: 'POST', path: '/api/v1/integrations/google/sync', body: null }]);
      await waitForElement(app, '.calendar-section .actions button:not([disabled])');
      await press(app, en.calendarDisconnect, '.calendar-section');
      await log.expect('the disconnect', [{ method: 'POST', path: '/api/v1/integrations/google/disconnect', body: null }]);
      await waitForText(app, '.calendar-section .muted', en.calendarNotConnected);

      // Deletion: a wrong password is told; the right one deletes the account and signs out for good.
      await openSection(app, 'data');
      await press(app, en.deleteAccount, '.settings-section');
      await typeInto(app, '.settings-section input[type=password]', 'not it');
      await press(app, en.deleteAccountConfirm, '.settings-section');
      await waitForText(app, '.settings-section .error', en.deleteWrongPassword);
      await log.expect('a wrong password', [{ method: 'DELETE', path: '/api/v1/me', body: { password: '***' } }]);
      await typeInto(app, '.settings-section input[type=password]', password);
      await press(app, en.deleteAccountConfirm, '.settings-section');
      await waitForElement(app, 'form.panel');
      checkEqual((await hubState(app)).paired, false, 'paired after the deletion');
      checkEqual((await server.api('GET', '/me', seeded.token)).status, 401, 'the old token at the server');
      const again = await server.api('POST', '/auth/sign-in', '', { email: 'ada@velmora.test', password, deviceName: 'x', deviceKind: 'desktop' });
      checkEqual(again.status, 401, 'signing in to the deleted account');
    },
  },
  {
    name: "settings and focus view: drop-down lists read in the app's language, right to left in Hebrew also over English task titles, after each switch too, and show every item whole whatever its script",
    timeoutMs: 120_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      // The user's own task titles are mostly in English: in Hebrew their list still reads right
      // to left. Some are in other scripts, whose fonts make rows of other heights (Hebrew lower
      // than Latin, Thai and Burmese higher); the list still shows each item whole, the last one
      // ("משהו חדש" in Hebrew) too.
      const titles = ['Write the quarterly report', 'Call the dentist', 'להתקשר לסבתא', 'Pay the electricity bill', 'ทำอาหารเย็น', 'Water the plants 🌱', 'မြန်မာစာ', 'Plan the weekend trip'];
      const tasks = titles.map((title) => ({ title }));
      const seed = { email: 'lea@velmora.test', name: 'Lea', locale: 'he', tasks };
      const { app } = await startSignedIn(ctx, server, { seed });
      const checkList = (what: string, seen: ListSeen, side: 'left' | 'right') => {
        const { margins, cut } = seen;
        checkEqual(textSide(margins), side, `the side of ${what}'s texts (${margins.left} px from its left edge, ${margins.right} px from its right)`);
        checkEqual(cut, undefined, `what of ${what}'s items was cut`);
      };
      // The language list names each language in its own words; the call list is in the page's.
      // The first round is the language the app started in, before any switch.
      for (const [locale, side] of [['he', 'right'], ['en', 'left'], ['he', 'right']] as const) {
        await hubResult(app, 'main', 'setLocale', [locale]);
        await waitFor(`the main window in ${locale}`, async () => ((await documentOf(app, 'main')).lang === locale ? true : undefined));
        await hubResult(app, 'main', 'openMain', [{ view: 'settings' }]);
        await waitForElement(app, '.settings-nav');
        for (const section of ['account', 'reminders'] as const) checkList(`the ${section} list in ${locale}`, await sectionList(app, section), side);
        await openFocusView(app, tasks.length);
        checkList(`the focus view's task list in ${locale}`, await seeList(app, focusTaskList), side);
        if (locale === 'en') await chooseWithKeys(app);
      }

      // Any page may emit the hub's event; the lists believe the hub alone. The pages take the
      // forged state and turn to English, the lists stay right to left. Nothing here asks the
      // hub to change (opening a view would), so no broadcast of its own turns them back.
      const state = await hubState(app);
      checkEqual((await app.invoke('main', 'host:core:event|emit', { event: 'hub:state', payload: { ...state, locale: 'en' } })).status, 200, 'status of the forged state');
      await waitFor('the main window told English', async () => ((await documentOf(app, 'main')).lang === 'en' ? true : undefined));
      checkList("the focus view's task list after a state from the main window", await seeList(app, focusTaskList), 'right');
    },
  },
  {
    name: 'onboarding: a new account goes from "Step 1 of 4" to home with the widgets chosen; sign-out returns to sign-in',
    timeoutMs: 90_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const password = 'onboarding pass 8e';
      noteSecret(password);
      const app = await startSignedOut(ctx);
      await waitForElement(app, 'form.panel');
      await hubResult(app, 'main', 'setLocale', ['en']);
      await press(app, en.authToSignUp);
      await submitSignInForm(app, { server: server.url, email: 'bea@velmora.test', password });
      await waitForText(app, '.onboarding-head .muted', en.onbStep(1, 4), 10_000);
      checkEqual(await textOf(app, '#onb-title'), en.onbWelcome, 'the first step');
      const next = () => inMain(app, `document.querySelector('.onboarding-actions button.primary').click(); return null;`);
      await next();
      await waitForElement(app, '.onboarding .telegram-link');
      await next();
      await waitForElement(app, '.onb-calendar .calendar-section');
      await next();
      await waitForText(app, '.onboarding-head .muted', en.onbStep(4, 4));
      // Quick capture left out: today and focus stay chosen.
      await inMain(app, `document.querySelectorAll('.onb-widgets input[type=checkbox]')[3].click(); return null;`);
      await next();
      await waitFor('the shell on home', async () => ((await textOf(app, '.sidebar .nav-item.active'))?.endsWith(en.views.home) ? true : undefined), 10_000);
      const widgets = (await hubState(app)).widgets as Record<string, { enabled: boolean }>;
      checkEqual(
        ['today', 'focus', 'capture'].map((kind) => widgets[kind]!.enabled),
        [true, true, false],
        'the widgets chosen',
      );
      check(await app.hasWidget('widget-today', 10_000), 'no window for the today widget');
      check(await app.hasWidget('widget-focus', 10_000), 'no window for the focus widget');
      check(!(await app.hasWidget('widget-capture')), 'a window for the capture widget');
      checkEqual(await inMain(app, `return localStorage.getItem('onboarding');`), 'done', 'onboarding stored as done');

      await hubResult(app, 'main', 'openMain', [{ view: 'settings' }]);
      await waitForElement(app, '.settings-nav');
      await openSection(app, 'general');
      await press(app, en.unpair, '.settings-section');
      await press(app, en.unpair, '.settings-section .confirm');
      await waitForElement(app, 'form.panel');
      checkEqual((await hubState(app)).paired, false, 'paired after signing out');
    },
  },
];
