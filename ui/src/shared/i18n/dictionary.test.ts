import { afterEach, describe, expect, it } from 'vitest';
import { dictionary } from './dictionary';
import type { Dictionary } from './dictionaryType';
import { applyLocale, recordOf, selectLocale } from './locale';
import type { RecurrenceSpec } from './repeatText';

const he = recordOf('he');
const en = recordOf('en');

type Entry = Dictionary[keyof Dictionary];
const kindOf = (entry: Entry) => (Array.isArray(entry) ? 'list' : typeof entry === 'function' ? 'formatter' : typeof entry === 'object' ? 'group' : 'text');

const rule: RecurrenceSpec = { freq: 'DAILY', interval: 1, byDay: [], byMonthDay: [], start: { date: '2026-03-03', time: '09:00', timeZone: 'UTC' } };

// One call per formatter, with values of their vocabularies; every formatter must appear here.
const sampleCalls: Record<string, unknown[][]> = {
  leaveAt: [['09:05']],
  leaveIn: [[12]],
  offlineSince: [['09:05']],
  snoozeLabel: [['short', 10], ['1h', 10], ['tomorrow', 10]],
  focusMinutes: [[25], [25, true]],
  focusEndQuestion: [['Report'], [null], ['']],
  captureNotSaved: [['Call the bank…']],
  repeatText: [[rule]],
  breakdownQuestion: [['Report']],
  ack: [['done', 15], ['snooze', 15], ['on_my_way', 15], ['cancel', 15]],
  cmdFocus: [[25], [null], []],
  cmdOpen: [['Tasks']],
  telegramHowTo: [['A1B2C3']],
  telegramLinkedTo: [['Dana']],
  calendarSyncedAt: [['09:05']],
  trayQuietOn: [['10:00']],
  trayTooltip: [['Report'], [null]],
  notifOpen: [[0], [1], [4]],
  minutes: [[20]],
  dateLine: [[new Date(2026, 2, 5)]],
  planEnergy: [['low'], ['medium'], ['high']],
  activationChip: [['low'], ['medium'], ['high']],
  coachEasier: [['Report']],
  coachEstimate: [['Report']],
  coachHelp: [['Report']],
  focusNowOption: [['Report']],
  focusFirstStep: [['Open the file']],
  focusStart: [[25]],
  focusPausedLine: [['Report', 12], [null, 12]],
  coachNextMove: [['Report']],
  coachTwoMinutes: [['Report']],
  greeting: [['morning', 'Dana'], ['afternoon', null], ['evening'], ['night', '']],
  suggestNextEvent: [[10, 'Dentist']],
  suggestNow: [['Report']],
  inboxWaiting: [[1], [3]],
  energyOf: [[3]],
  widgetLeftToday: [[0], [2]],
  onbStep: [[1, 4]],
  onDay: [[0, '09:00'], [6, '09:00']],
  onDate: [[new Date(2026, 2, 5), '09:00']],
  leaveReminder: [['09:00']],
  reminderBell: [['09:00', 'Urgent']],
};

afterEach(() => selectLocale('he'));

describe('the two records', () => {
  it('have the same keys in the same order, and group members in the same order', () => {
    expect(Object.keys(en)).toEqual(Object.keys(he));
    for (const key of Object.keys(he) as (keyof Dictionary)[]) {
      expect(kindOf(en[key]), key).toBe(kindOf(he[key]));
      if (kindOf(he[key]) === 'group') expect(Object.keys(en[key] as object), key).toEqual(Object.keys(he[key] as object));
      if (kindOf(he[key]) === 'list') expect((en[key] as string[]).length, key).toBe((he[key] as string[]).length);
    }
  });

  it('hold 370 keys: 25 groups, 42 formatters, 2 lists and 403 texts counting group members', () => {
    const entries = Object.values(he);
    const count = (kind: string) => entries.filter((e) => kindOf(e) === kind).length;
    const members = entries.filter((e) => kindOf(e) === 'group').reduce((n, g) => n + Object.keys(g as object).length, 0);
    expect(entries).toHaveLength(370);
    expect(count('group')).toBe(25);
    expect(count('formatter')).toBe(42);
    expect(count('list')).toBe(2);
    expect(count('text') + members).toBe(403);
  });

  it.each([
    ['he', he],
    ['en', en],
  ] as const)('%s has no empty text anywhere', (_locale, record) => {
    const texts = Object.values(record).flatMap((e) => (typeof e === 'string' ? [e] : typeof e === 'object' ? Object.values(e) : []));
    expect(texts.filter((t) => typeof t !== 'string' || t.trim() === '')).toEqual([]);
  });

  it('samples every formatter', () => {
    const formatters = Object.keys(he).filter((k) => typeof he[k as keyof Dictionary] === 'function');
    expect(Object.keys(sampleCalls).sort()).toEqual(formatters.sort());
  });

  it.each(Object.entries(sampleCalls))('%s gives a non-empty text in both languages for every sample', (key, calls) => {
    for (const record of [he, en]) {
      const format = record[key as keyof Dictionary] as (...args: unknown[]) => unknown;
      for (const args of calls) {
        const text = format(...args);
        expect(typeof text, `${key}(${String(args)})`).toBe('string');
        expect((text as string).trim(), `${key}(${String(args)})`).not.toBe('');
        expect(text as string).not.toMatch(/undefined|null|NaN/);
      }
    }
  });

  it('are frozen, and made once', () => {
    expect(Object.isFrozen(he)).toBe(true);
    expect(Object.isFrozen(en.views)).toBe(true);
    expect(recordOf('en')).toBe(en);
  });
});

describe('formatter texts', () => {
  const call = (record: Dictionary, key: keyof Dictionary, ...args: unknown[]) => (record[key] as (...a: unknown[]) => string)(...args);

  it.each([
    ['snoozeLabel', ['short', 10], '10 min', "10 דק'"],
    ['snoozeLabel', ['1h', 10], '1 hour', 'שעה'],
    ['snoozeLabel', ['tomorrow', 10], 'Tomorrow', 'מחר'],
    ['ack', ['snooze', 15], '⏰ 15 min', "⏰ 15 דק'"],
    ['ack', ['on_my_way', 15], '🚶 On my way', '🚶 בדרך'],
    ['focusMinutes', [25, true], '25 min (estimate)', "25 דק' (הערכה)"],
    ['focusMinutes', [25], '25 min', "25 דק'"],
    ['notifOpen', [0], 'Reminders', 'תזכורות'],
    ['notifOpen', [1], '1 reminder waiting', 'תזכורת אחת מחכה'],
    ['notifOpen', [2], '2 reminders waiting', '2 תזכורות מחכות'],
    ['inboxWaiting', [1], 'One item to sort', 'פריט אחד למיון'],
    ['inboxWaiting', [3], '3 items to sort', '3 פריטים למיון'],
    ['widgetLeftToday', [0], 'Nothing left today ✓', 'לא נשאר כלום היום ✓'],
    ['widgetLeftToday', [1], '1 left today', 'נשארו 1 להיום'],
    ['focusEndQuestion', [''], '⏱ Time’s up', '⏱ הזמן נגמר'],
    ['focusEndQuestion', ['Report'], '⏱ Time’s up: Report', '⏱ הזמן נגמר: Report'],
    ['captureNotSaved', ['Call the bank…'], '"Call the bank…" was not saved. The server refused it.', '"Call the bank…" לא נשמר. השרת דחה אותו.'],
    ['trayTooltip', [null], 'Velmora', 'Velmora'],
    ['trayTooltip', [''], 'Velmora', 'Velmora'],
    ['trayTooltip', ['Report'], 'Now: Report', 'עכשיו: Report'],
    ['greeting', ['evening'], 'Good evening', 'ערב טוב'],
    ['greeting', ['evening', ''], 'Good evening', 'ערב טוב'],
    ['greeting', ['morning', 'Dana'], 'Good morning, Dana', 'בוקר טוב, Dana'],
    ['focusPausedLine', ['', 5], '5 min left', "נשארו 5 דק'"],
    ['focusPausedLine', ['Report', 5], 'Report — 5 min left', "Report — נשארו 5 דק'"],
    ['cmdFocus', [undefined], 'Start a focus session', 'להתחיל פוקוס'],
    ['cmdFocus', [25], 'Start a 25-minute focus', "להתחיל 25 דק' פוקוס"],
    ['planEnergy', ['low'], 'For low energy', 'לפי אנרגיה נמוכה'],
    ['onDate', [new Date(2026, 2, 5, 23, 30), '09:00'], 'on 5 Mar 09:00', 'ב-05/03 09:00'],
    ['onDay', [0, '09:00'], 'on Sunday 09:00', 'ביום ראשון 09:00'],
    ['leaveIn', [7], 'Leave in 7 min', "צא בעוד 7 דק'"],
    ['coachEasier', ['Tax'], 'How can I make "Tax" easier to start? Give me a 2-minute first step.', 'איך להקל על ההתחלה של "Tax"? צעד ראשון של 2 דקות.'],
    ['reminderBell', ['09:00', 'Urgent'], 'Reminder 09:00 · Urgent', 'תזכורת 09:00 · Urgent'],
  ] as const)('%s %j', (key, args, english, hebrew) => {
    expect(call(en, key, ...args)).toBe(english);
    expect(call(he, key, ...args)).toBe(hebrew);
  });

  it('writes the date line in each language’s conventions', () => {
    const date = new Date(2026, 2, 5, 12);
    expect(en.dateLine(date)).toBe(new Intl.DateTimeFormat('en-GB', { weekday: 'long', day: 'numeric', month: 'long' }).format(date));
    expect(en.dateLine(date)).toBe('Thursday 5 March');
    expect(he.dateLine(date)).toContain('מרץ');
  });
});

describe('fixed texts', () => {
  it.each([
    ['actionFailed', 'That didn’t work, trying again in a moment', 'לא הצליח, ננסה שוב בעוד רגע'],
    ['focusCompanionHint', 'During focus the Now widget stays small above your windows, with the time left.', 'בזמן הפוקוס הווידג׳ט "עכשיו" נשאר קטן מעל החלונות, עם הזמן שנשאר.'],
    ['snoozeMinutes', 'min', "דק'"],
    ['brandName', 'Velmora', 'Velmora'],
  ] as const)('%s', (key, english, hebrew) => {
    expect(en[key]).toBe(english);
    expect(he[key]).toBe(hebrew);
  });

  it('writes the command examples with the fixed samples', () => {
    expect(en.commandExamples).toMatch(/^e\.g\. "[^"]+" · "focus 25" · "plan my day"$/);
    expect(he.commandExamples).toMatch(/^למשל: "[^"]+" · "פוקוס 25" · "לתכנן את היום"$/);
  });

  it('gives sample numbers in international form, the Hebrew one behind a left-to-right mark', () => {
    expect(en.callPhoneInvalid).toMatch(/^For example \+[1-9]\d{6,14}$/);
    expect(he.callPhoneInvalid).toMatch(/^למשל \u200e\+[1-9]\d{6,14}$/);
  });

  it('offers the same example address in both languages', () => {
    const address = (text: string) => text.split(': ').at(-1);
    expect(en.pairBadUrl).toMatch(/^That address isn’t valid\. For example: https?:\/\/\S+$/);
    expect(address(he.pairBadUrl)).toBe(address(en.pairBadUrl));
  });
});

describe('dictionary', () => {
  it('reads from the language in force at the moment of each read', () => {
    expect(dictionary.views.tasks).toBe('משימות');
    const hebrewViews = dictionary.views;
    selectLocale('en');
    expect(dictionary.views.tasks).toBe('Tasks');
    expect(dictionary.leaveIn(3)).toBe('Leave in 3 min');
    expect(hebrewViews.tasks).toBe('משימות');
    applyLocale('he', null);
    expect(dictionary.btnDone).toBe('בוצע');
  });

  it('lists the keys of the current record', () => {
    expect(Object.keys(dictionary)).toEqual(Object.keys(he));
    expect('leaveAt' in dictionary).toBe(true);
  });
});
