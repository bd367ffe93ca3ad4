// @vitest-environment happy-dom
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../../../shared/api';
import type { CalendarStatus, TelegramStatus, User, UserSettings } from '../../../../shared/contract';
import { AT, ID } from '../../../../shared/contract/testRecords';
import type { HubState } from '../../../../shared/hub';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { kvStore } from '../../../../shared/storage';
import { byText, click, leave, press, type } from '../testing/dom';
import { deferred, hubStateWith, stubbedView, type Deferred, type Stubbed } from '../testing/stubbedView';
import { SettingsView } from './index';
import { SettingsHostContext, type SettingsHost } from './settingsHost';

const en = recordOf('en');

const user: User = { id: ID.user, email: 'ada@example.com', name: 'Ada', locale: 'en', plan: 'free', emailVerified: true, createdAt: AT };

function userSettings(over: Partial<UserSettings> = {}): UserSettings {
  return {
    timezone: 'Asia/Jerusalem',
    locale: 'en',
    quietHoursStart: '22:00',
    quietHoursEnd: '07:00',
    morningCheckinAt: '09:00',
    eveningCheckinAt: '21:00',
    weeklyReviewDay: 5,
    weeklyReviewAt: '12:00',
    proactiveBudgetPerDay: 3,
    importantExpireAfterMin: 30,
    criticalExpireAfterMin: 60,
    callFromLevel: 'critical',
    callAfterMin: 10,
    snoozeShortMin: 15,
    escalationPhone: null,
    jobDailyGoal: 0,
    projectNudgeAfterDays: 0,
    hyperfocusBreakAfterMin: 0,
    preferences: {},
    updatedAt: AT,
    ...over,
  };
}

type FakeHost = SettingsHost & { opened: string[] };

function fakeHost(over: Partial<SettingsHost> = {}): FakeHost {
  const opened: string[] = [];
  let on = false;
  return {
    startAtLogin: {
      isEnabled: vi.fn(async () => on),
      enable: vi.fn(async () => ((on = true), null)),
      disable: vi.fn(async () => ((on = false), null)),
    },
    appVersion: async () => '0.3.0',
    openUrl: async (url) => void opened.push(url),
    tokenStore: { delete: async () => null },
    kv: kvStore(),
    opened,
    ...over,
  };
}

let view: Stubbed;
let host: FakeHost;

async function show(state: HubState = hubStateWith()) {
  await view.show(({ api, hub }) => (
    <SettingsHostContext.Provider value={host}>
      <SettingsView hub={hub} state={state} api={api} reloadKey={0} />
    </SettingsHostContext.Provider>
  ));
}

async function open(section: keyof typeof en.settingsSections) {
  const buttons = [...view.container.querySelectorAll<HTMLButtonElement>('.settings-nav button')];
  await click(buttons.find((b) => b.textContent?.endsWith(en.settingsSections[section]))!);
  await view.settle();
}

const panel = () => view.container.querySelector<HTMLElement>('.settings-section')!;
const rowOf = (label: string) => [...panel().querySelectorAll<HTMLLabelElement>('label.stop-row')].find((l) => l.querySelector('span')?.textContent === label)!;
const changes = (name: string) => view.calls.filter((c) => c.name === name).map((c) => c.args[0]);

beforeEach(() => {
  applyLocale('en');
  localStorage.clear();
  host = fakeHost();
});
afterEach(() => {
  vi.useRealTimers();
  view.unmount();
  applyLocale('he');
});

describe('sections', () => {
  it.each([
    ['reminders', en.stopTitle],
    ['xyz', en.settingsSections.general],
  ])('opens the stored section %s', async (stored, legend) => {
    localStorage.setItem('settingsSection', stored);
    view = stubbedView({ settings: () => userSettings(), me: () => user });
    await show();
    expect(panel().querySelector('legend')?.textContent).toBe(legend);
  });

  it('stores the section chosen and marks it as the current one', async () => {
    view = stubbedView({ me: () => user, memoryFacts: () => ({ items: [] }) });
    await show();
    await open('memory');
    expect(localStorage.getItem('settingsSection')).toBe('memory');
    expect(view.container.querySelector('.settings-nav [aria-current="page"]')?.textContent).toContain(en.settingsSections.memory);
    expect(panel().textContent).toContain(en.memoryEmpty);
  });
});

describe('reminders', () => {
  beforeEach(() => localStorage.setItem('settingsSection', 'reminders'));

  it('sends a whole number in range when the field is left, once for Enter and leaving', async () => {
    view = stubbedView({ me: () => user, settings: () => userSettings(), updateSettings: () => userSettings() });
    await show();
    const input = rowOf(en.stopImportant).querySelector('input')!;
    await type(input, '7');
    await press(input, 'Enter');
    await leave(input);
    await view.settle();
    expect(changes('updateSettings')).toEqual([{ importantExpireAfterMin: 7 }]);
  });

  it.each([['721'], ['4'], ['12.5'], ['']])('refuses %j with the range text and puts the stored value back', async (text) => {
    view = stubbedView({ me: () => user, settings: () => userSettings() });
    await show();
    const row = rowOf(en.stopCritical);
    await type(row.querySelector('input')!, text);
    await leave(row.querySelector('input')!);
    expect(row.querySelector('input')!.value).toBe('60');
    expect(row.querySelector('.muted')?.textContent).toBe(en.stopRange);
    expect(changes('updateSettings')).toEqual([]);
  });

  it('sends nothing when the stored value is entered again', async () => {
    view = stubbedView({ me: () => user, settings: () => userSettings() });
    await show();
    const input = rowOf('⏰').querySelector('input')!;
    await type(input, '15');
    await leave(input);
    expect(changes('updateSettings')).toEqual([]);
    expect(rowOf('⏰').querySelector('.muted')?.textContent).toBe(en.snoozeUnit);
  });

  it('sends a phone number without its blanks and dashes', async () => {
    view = stubbedView({ me: () => user, settings: () => userSettings(), updateSettings: () => userSettings() });
    await show();
    const input = rowOf(en.callPhone).querySelector('input')!;
    await type(input, '+972 50-123-4567');
    await leave(input);
    await view.settle();
    expect(changes('updateSettings')).toEqual([{ escalationPhone: '+972501234567' }]);
  });

  it('keeps a refused number as typed, with the example of the right form', async () => {
    view = stubbedView({ me: () => user, settings: () => userSettings() });
    await show();
    const row = rowOf(en.callPhone);
    expect(row.querySelector('.muted')?.textContent).toBe(en.callNoPhone);
    await type(row.querySelector('input')!, '050-1234567');
    await press(row.querySelector('input')!, 'Enter');
    expect(row.querySelector('input')!.value).toBe('050-1234567');
    expect(row.querySelector('.muted')?.textContent).toBe(en.callPhoneInvalid);
    expect(changes('updateSettings')).toEqual([]);
  });

  it.each([
    ['+15551234567', [{ escalationPhone: null }]],
    [null, []],
  ])('sends no number for an emptied field only when one was stored (%s)', async (stored, sent) => {
    view = stubbedView({ me: () => user, settings: () => userSettings({ escalationPhone: stored }), updateSettings: () => userSettings() });
    await show();
    const input = rowOf(en.callPhone).querySelector('input')!;
    await type(input, '');
    await leave(input);
    await view.settle();
    expect(changes('updateSettings')).toEqual(sent);
  });

  it('hides the call fields when no level calls, and sends a level chosen', async () => {
    view = stubbedView({ me: () => user, settings: () => userSettings({ callFromLevel: 'off' }), updateSettings: () => userSettings() });
    await show();
    expect(rowOf(en.callAfter)).toBeUndefined();
    expect(rowOf(en.callPhone)).toBeUndefined();
    const select = rowOf(en.callWho).querySelector('select')!;
    expect([...select.options].map((o) => o.value)).toEqual(['critical', 'important', 'off']);
    await act(() => {
      select.value = 'important';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await view.settle();
    expect(changes('updateSettings')).toEqual([{ callFromLevel: 'important' }]);
  });
});

describe('this computer', () => {
  it('shows the hub’s opacity and sends the slider’s value as a fraction once the drag ends', async () => {
    localStorage.setItem('settingsSection', 'widgets');
    view = stubbedView({ me: () => user }, { setOpacity: () => undefined });
    await show({ ...hubStateWith(), opacity: 0.73 });
    const slider = panel().querySelector<HTMLInputElement>('input[type=range]')!;
    expect(slider.value).toBe('73');
    expect(panel().querySelector('label .ltr')?.textContent).toBe('73%');
    const drag = (value: string, event: 'input' | 'change') =>
      act(() => {
        slider.value = value;
        slider.dispatchEvent(new Event(event, { bubbles: true }));
      });
    for (const step of ['65', '55', '45', '40']) await drag(step, 'input');
    expect(panel().querySelector('label .ltr')?.textContent).toBe('40%');
    expect(view.hubCalls).toEqual([]);
    await drag('40', 'change');
    expect(view.hubCalls).toEqual([{ name: 'setOpacity', args: [0.4] }]);
  });

  it('shows the hub’s opacity again when the hub refuses a new one', async () => {
    localStorage.setItem('settingsSection', 'widgets');
    view = stubbedView({ me: () => user }, { setOpacity: () => Promise.reject(new Error('refused')) });
    await show({ ...hubStateWith(), opacity: 0.73 });
    const slider = panel().querySelector<HTMLInputElement>('input[type=range]')!;
    await act(() => {
      slider.value = '40';
      slider.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await view.settle();
    expect([slider.value, panel().querySelector('label .ltr')?.textContent]).toEqual(['73', '73%']);
  });

  it('offers size and place only for a widget that is on, and switches one kind', async () => {
    localStorage.setItem('settingsSection', 'widgets');
    view = stubbedView({ me: () => user }, { setWidgets: () => undefined });
    await show();
    const rows = [...panel().querySelectorAll('.widget-setting')];
    expect(rows.map((r) => r.querySelector('.widget-setting-options') !== null)).toEqual([true, false, false, false, false, false, false]);
    expect([...rows[0]!.querySelectorAll('[role=radiogroup]')].map((g) => g.getAttribute('aria-label'))).toEqual([
      `${en.widgetNames.nownext} · ${en.widgetSizeLabel}`,
      `${en.widgetNames.nownext} · ${en.widgetLayerLabel}`,
    ]);
    await click(rows[2]!.querySelector<HTMLInputElement>('input[type=checkbox]')!);
    expect(view.hubCalls).toEqual([{ name: 'setWidgets', args: [{ focus: { enabled: true } }] }]);
  });

  it('leaves start at login unticked and disabled when the host cannot tell', async () => {
    host = fakeHost({ startAtLogin: { isEnabled: async () => Promise.reject('no'), enable: vi.fn(), disable: vi.fn() } });
    view = stubbedView({ me: () => user });
    await show();
    const box = byText<HTMLLabelElement>(panel(), 'label.check', en.autostart).querySelector('input')!;
    expect([box.checked, box.disabled]).toEqual([false, true]);
  });

  it('switches start at login on and shows what the host then reports', async () => {
    view = stubbedView({ me: () => user });
    await show();
    const box = () => byText<HTMLLabelElement>(panel(), 'label.check', en.autostart).querySelector('input')!;
    expect([box().checked, box().disabled]).toEqual([false, false]);
    await click(box());
    await view.settle();
    expect(host.startAtLogin.enable).toHaveBeenCalledOnce();
    expect(host.startAtLogin.isEnabled).toHaveBeenCalledTimes(2);
    expect(box().checked).toBe(true);
  });

  it('signs out only after the confirmation, which stays while the sections change', async () => {
    view = stubbedView({ me: () => user, telegramStatus: () => ({ linked: false, chat: null }) }, { unpair: () => undefined });
    await show();
    await click(byText(panel(), 'button', en.unpair));
    await open('telegram');
    await open('general');
    expect(panel().querySelector('.confirm p')?.textContent).toBe(en.unpairConfirm);
    expect(view.hubCalls).toEqual([]);
    await click(panel().querySelector<HTMLButtonElement>('.confirm button.danger')!);
    expect(view.hubCalls).toEqual([{ name: 'unpair', args: [] }]);
  });
});

describe('the Telegram link', () => {
  const notLinked: TelegramStatus = { linked: false, chat: null };
  const linked: TelegramStatus = { linked: true, chat: { name: 'Ada', linkedAt: AT } };

  it('asks for the link status every 3000 ms while a code is shown, past its expiry, until linked', async () => {
    localStorage.setItem('settingsSection', 'telegram');
    let status = notLinked;
    view = stubbedView({
      me: () => user,
      telegramStatus: () => status,
      telegramLink: () => ({ code: '482913', link: 'https://t.me/bot?start=482913', expiresAt: AT }),
    });
    await show();
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const polls = () => view.calls.filter((c) => c.name === 'telegramStatus').length;
    await click(byText(panel(), 'button', en.telegramLink));
    await view.settle();
    expect(panel().textContent).toContain('/start 482913');
    expect(panel().querySelector('.ltr')?.textContent).toBe('/start 482913');
    const before = polls();
    await act(() => void vi.advanceTimersByTime(2999));
    expect(polls()).toBe(before);
    // Twelve minutes: the code's ten are long past, and the panel goes on asking.
    await act(() => void vi.advanceTimersByTime(12 * 60000 - 2999));
    expect(polls()).toBe(before + 240);
    status = linked;
    await act(() => void vi.advanceTimersByTime(3000));
    await view.settle();
    expect(panel().querySelector('.telegram-status.ok')?.textContent).toBe(en.telegramLinkedTo('Ada'));
    expect(panel().textContent).not.toContain('482913');
    await act(() => void vi.advanceTimersByTime(30000));
    expect(polls()).toBe(before + 241);
  });

  it('stays linked when an older poll, slow on the line, answers after a newer one', async () => {
    localStorage.setItem('settingsSection', 'telegram');
    const polls: Deferred<TelegramStatus>[] = [];
    view = stubbedView({
      me: () => user,
      telegramStatus: () => {
        if (view.calls.filter((c) => c.name === 'telegramStatus').length === 1) return notLinked;
        const answer = deferred<TelegramStatus>();
        polls.push(answer);
        return answer.promise;
      },
      telegramLink: () => ({ code: '482913', link: 'https://t.me/bot?start=482913', expiresAt: AT }),
    });
    await show();
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    await click(byText(panel(), 'button', en.telegramLink));
    await view.settle();
    await act(() => void vi.advanceTimersByTime(6000));
    expect(polls).toHaveLength(2);
    polls[1]!.resolve(linked);
    await view.settle();
    polls[0]!.resolve(notLinked);
    await view.settle();
    expect(panel().querySelector('.telegram-status')?.textContent).toBe(en.telegramLinkedTo('Ada'));
  });

  it('offers no button to open a link that is no web address', async () => {
    localStorage.setItem('settingsSection', 'telegram');
    view = stubbedView({
      me: () => user,
      telegramStatus: () => notLinked,
      telegramLink: () => ({ code: '482913', link: 'tg://resolve?domain=bot&start=482913', expiresAt: AT }),
    });
    await show();
    await click(byText(panel(), 'button', en.telegramLink));
    await view.settle();
    expect([...panel().querySelectorAll('button')].map((b) => b.textContent)).toEqual([en.telegramNewCode]);
  });
});

describe('the calendar', () => {
  const notConnected: CalendarStatus = { configured: true, connected: false, lastSyncAt: null, lastError: null };

  async function connect(consentUrl: string, status: () => CalendarStatus = () => notConnected) {
    localStorage.setItem('settingsSection', 'calendar');
    view = stubbedView({ me: () => user, calendarStatus: status, calendarConnect: () => ({ url: consentUrl }) });
    await show();
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'setTimeout', 'clearTimeout'] });
    await act(() => byText(panel(), 'button', en.calendarConnect).click());
    await act(async () => void (await vi.advanceTimersByTimeAsync(0)));
  }
  const reads = () => view.calls.filter((c) => c.name === 'calendarStatus').length;
  // A second at a time: each act renders once at its end, and a reload needs its render.
  async function advance(ms: number) {
    for (let passed = 0; passed < ms; passed += 1000) await act(async () => void (await vi.advanceTimersByTimeAsync(1000)));
  }
  const line = () => panel().querySelector('.muted')?.textContent;

  it('opens the consent link, then asks every 3000 ms for at most 300000 ms', async () => {
    await connect('https://accounts.example.com/consent?state=1');
    expect(host.opened).toEqual(['https://accounts.example.com/consent?state=1']);
    expect(line()).toBe(en.calendarWaiting);
    const before = reads();
    await advance(300000);
    expect(reads()).toBe(before + 99); // the limit comes with the hundredth tick
    expect(line()).toBe(en.calendarNotConnected);
    await advance(60000);
    expect(reads()).toBe(before + 99);
  });

  it('stops asking once the calendar reports connected', async () => {
    let status = notConnected;
    await connect('https://accounts.example.com/consent', () => status);
    const before = reads();
    await advance(6000);
    status = { ...notConnected, connected: true };
    await advance(3000);
    expect(line()).toBe(en.calendarConnected);
    await advance(60000);
    expect(reads()).toBe(before + 3);
  });

  it('falls back to asking for a new connection after an expired one', async () => {
    await connect('https://accounts.example.com/consent', () => ({ ...notConnected, lastError: 'auth' }));
    await advance(300000);
    expect(line()).toBe(en.calendarReconnect);
  });

  it('opens no consent link that is not a web address', async () => {
    await connect('javascript:alert(1)');
    expect(host.opened).toEqual([]);
    expect(line()).toBe(en.actionFailed);
    const before = reads();
    await advance(30000);
    expect(reads()).toBe(before);
  });
});

describe('my data', () => {
  beforeEach(() => localStorage.setItem('settingsSection', 'data'));
  const error = () => panel().querySelector('.error')?.textContent ?? null;

  it.each([
    ['https://srv.test/exports/1.zip', ['https://srv.test/exports/1.zip'], null],
    ['file:///etc/passwd', [], en.actionFailed],
  ])('opens the export link %s only as a web address', async (url, opened, shown) => {
    view = stubbedView({ me: () => user, exportLink: () => ({ url, expiresAt: AT }) });
    await show();
    await click(byText(panel(), 'button', en.dataExport));
    await view.settle();
    expect(host.opened).toEqual(opened);
    expect(error()).toBe(shown);
  });

  async function deleteWith(password: string, settle = () => view.settle()) {
    await click(byText(panel(), 'button', en.deleteAccount));
    await type(panel().querySelector<HTMLInputElement>('input[type=password]')!, password);
    await click(byText(panel(), 'button', en.deleteAccountConfirm));
    await settle();
  }

  it('tells a wrong password and keeps the confirmation open', async () => {
    view = stubbedView({ me: () => user, deleteAccount: () => Promise.reject(new ApiError(401, 'INVALID_CREDENTIALS', 'Wrong password')) });
    await show();
    await deleteWith('nope');
    expect(error()).toBe(en.deleteWrongPassword);
    expect(panel().querySelector('.confirm')).not.toBeNull();
    expect(view.hubCalls).toEqual([]);
  });

  it('signs out after the deletion and never offers it again, a failed sign-out included', async () => {
    localStorage.setItem('deviceId', ID.device);
    let unpairs = 0;
    view = stubbedView(
      { me: () => user, deleteAccount: () => undefined },
      { unpair: () => (++unpairs === 1 ? Promise.reject(new Error('network')) : undefined) },
    );
    await show();
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    await deleteWith('right one', () => act(async () => void (await vi.advanceTimersByTimeAsync(0))));
    expect(view.calls.filter((c) => c.name === 'deleteAccount').map((c) => c.args)).toEqual([['right one']]);
    expect(error()).toBeNull();
    expect(panel().textContent).not.toContain(en.deleteAccount);
    await act(async () => void (await vi.advanceTimersByTimeAsync(1000)));
    expect(unpairs).toBe(2);
    vi.useRealTimers();
    // Shown again while still signed in: no deletion to offer.
    view.unmount();
    view = stubbedView({ me: () => user }, { unpair: () => undefined });
    await show();
    expect(panel().textContent).not.toContain(en.deleteAccount);
  });
});

describe('about', () => {
  beforeEach(() => localStorage.setItem('settingsSection', 'about'));

  it('shows the version after the name, and opens the help address and the status page', async () => {
    view = stubbedView({ me: () => user });
    await show();
    expect(panel().querySelector('p')?.textContent).toBe(`${en.brandName} · 0.3.0`);
    await click(byText(panel(), 'button', 'support@velmora.app'));
    await click(byText(panel(), 'button', en.aboutStatus));
    expect(host.opened).toEqual(['mailto:support@velmora.app', 'http://srv.test/status']);
  });

  it('shows the name alone when the host has no version', async () => {
    host = fakeHost({ appVersion: () => Promise.reject('no') });
    view = stubbedView({ me: () => user });
    await show();
    expect(panel().querySelector('p')?.textContent).toBe(en.brandName);
  });
});

describe('a refused change', () => {
  const refused = () => Promise.reject(new Error('refused'));
  const choose = (select: HTMLSelectElement, value: string) =>
    act(() => {
      select.value = value;
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
  const box = (text: string) => byText<HTMLLabelElement>(panel(), 'label.check', text).querySelector('input')!;

  type Case = {
    control: string;
    section: keyof typeof en.settingsSections;
    refuse: () => void;
    change: () => Promise<void>;
    /** What the control shows once the refusal is known. */
    shown: () => unknown;
    held: unknown;
  };
  const cases: Case[] = [
    {
      control: 'start at login, the host still reporting off',
      section: 'general',
      refuse: () => (host = fakeHost({ startAtLogin: { isEnabled: async () => false, enable: refused, disable: refused } })),
      change: () => click(box(en.autostart)),
      shown: () => [box(en.autostart).checked, box(en.autostart).disabled],
      held: [false, false],
    },
    {
      control: 'the language',
      section: 'account',
      refuse: () => (view = stubbedView({ me: () => user }, { setLocale: refused })),
      change: () => choose(rowOf(en.languageLabel).querySelector('select')!, 'he'),
      shown: () => rowOf(en.languageLabel).querySelector('select')!.value,
      held: 'en',
    },
    {
      control: 'the call level, with its fields',
      section: 'reminders',
      refuse: () => (view = stubbedView({ me: () => user, settings: () => userSettings(), updateSettings: refused })),
      change: () => choose(rowOf(en.callWho).querySelector('select')!, 'off'),
      shown: () => [rowOf(en.callWho).querySelector('select')!.value, rowOf(en.callAfter) !== undefined],
      held: ['critical', true],
    },
    {
      control: 'a widget’s box',
      section: 'widgets',
      refuse: () => (view = stubbedView({ me: () => user }, { setWidgets: refused })),
      change: () => click(box(en.widgetNames.focus)),
      shown: () => [box(en.widgetNames.focus).checked, panel().querySelectorAll('.widget-setting-options').length],
      held: [false, 1],
    },
  ];

  it.each(cases)('shows what is held at once: $control', async ({ section, refuse, change, shown, held }) => {
    localStorage.setItem('settingsSection', section);
    view = stubbedView({ me: () => user });
    refuse();
    await show();
    await change();
    await view.settle();
    expect(shown()).toEqual(held);
  });
});
