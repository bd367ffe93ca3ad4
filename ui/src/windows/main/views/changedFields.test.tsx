// @vitest-environment happy-dom
// Every editor that keeps typed text sends only the fields the user changed. Another device
// changes the record meanwhile: a field the user has not changed shows the record as it is now,
// and Save (or leaving the field) never puts an older value back.
import type { ComponentChildren } from 'preact';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { ApiClient } from '../../../shared/api';
import { applyLocale, recordOf } from '../../../shared/i18n';
import { NotesView } from './notes';
import { RemindersSection } from './settings/remindersSection';
import { TasksView } from './tasks';
import { byText, click, leave, type } from './testing/dom';
import { serverForFile } from './testing/fakeServerProcess';
import { startHarness, type Harness } from './testing/viewHarness';

const en = recordOf('en');
const server = serverForFile();
let h: Harness;

beforeAll(() => applyLocale('en'));
afterEach(() => h.close());

const NOTE = '01HV00000000000000000000N1';
const TASK = '01HV00000000000000000000T1';
const REMINDER = '01HV00000000000000000000R1';
// On a whole minute, as a date-time input shows it.
const NOW = new Date(Math.floor(Date.now() / 60000) * 60000);
const hours = (n: number) => new Date(NOW.getTime() + n * 3600_000).toISOString();
/** What a date-time input shows of an instant. */
const local = (iso: string) => {
  const at = new Date(iso);
  return new Date(at.getTime() - at.getTimezoneOffset() * 60000).toISOString().slice(0, 16);
};

const notes = () => h.show((reloadKey) => <NotesView api={h.api} now={NOW} reloadKey={reloadKey} />);
const tasks = () => h.show((reloadKey) => <TasksView api={h.api} now={NOW} reloadKey={reloadKey} />);
const reminders = () => h.show((reloadKey) => <RemindersSection api={h.api} reloadKey={reloadKey} />);
const field = <T extends HTMLInputElement | HTMLTextAreaElement>(selector: string) => h.container.querySelector<T>(selector)!;
const clickText = (selector: string, text: string) => () => click(byText(h.container, selector, text));

const note = { id: NOTE, title: 'Groceries', body: 'milk' };
const task = { id: TASK, title: 'Pay rent', scheduledAt: hours(2) };
const storedNote = async (api: ApiClient) => (await api.allNotes()).find((n) => n.id === NOTE);
const storedTask = async (api: ApiClient) => (await api.allTasks('todo')).find((t) => t.id === TASK);
const storedReminder = async (api: ApiClient) => (await api.reminders('all')).items.find((r) => r.id === REMINDER);
const openNoteEditor = async () => {
  await click(byText(h.container, '.row .title', 'Groceries'));
  await click(byText(h.container, '.note-open button', en.edit));
};
const openRowEditor = clickText('.row button', en.edit);
const openReminderTime = async () => {
  await click(h.container.querySelector<HTMLElement>('.row .bell')!);
  await clickText('.reminder-panel button', `🕒 ${en.changeTime}`)();
};

type SaveCase = {
  editor: string;
  seed: Record<string, unknown>;
  show: () => Promise<void>;
  open: () => Promise<void>;
  /** The user's change, if any. */
  edit?: [selector: string, text: string];
  /** Another device's change. */
  elsewhere: (other: ApiClient) => Promise<unknown>;
  /** How the editor is put aside and brought back; by default its view is left and shown again. */
  aside?: () => Promise<void>;
  /** A field the user did not change, and what it shows of the other device's change. */
  untouched: [selector: string, text: string];
  save: string;
  sent: object[];
  /** The record afterwards, as another device reads it. */
  stored: (other: ApiClient) => Promise<unknown>;
  expected: object;
};

const saveCases: SaveCase[] = [
  {
    editor: 'a note’s title',
    seed: { notes: [note] },
    show: notes,
    open: openNoteEditor,
    edit: ['.editor input[type=text]', 'Shopping'],
    elsewhere: (other) => other.updateNote(NOTE, { body: 'milk and eggs' }),
    untouched: ['.editor textarea', 'milk and eggs'],
    save: '.editor button[type=submit]',
    sent: [{ title: 'Shopping' }],
    stored: storedNote,
    expected: { title: 'Shopping', body: 'milk and eggs' },
  },
  {
    editor: 'a note’s body',
    seed: { notes: [note] },
    show: notes,
    open: openNoteEditor,
    edit: ['.editor textarea', 'milk and bread'],
    elsewhere: (other) => other.updateNote(NOTE, { title: 'Shopping' }),
    untouched: ['.editor input[type=text]', 'Shopping'],
    save: '.editor button[type=submit]',
    sent: [{ body: 'milk and bread' }],
    stored: storedNote,
    expected: { title: 'Shopping', body: 'milk and bread' },
  },
  {
    editor: 'a task row’s title, the task moved to tomorrow and its row to another group',
    seed: { tasks: [task] },
    show: tasks,
    open: openRowEditor,
    edit: ['.editor input[type=text]', 'Pay the rent'],
    elsewhere: (other) => other.updateTask(TASK, { scheduledAt: hours(26) }),
    aside: () => h.reload(),
    untouched: ['.editor input[type=datetime-local]', local(hours(26))],
    save: '.editor button[type=submit]',
    sent: [{ title: 'Pay the rent' }],
    stored: storedTask,
    expected: { title: 'Pay the rent', scheduledAt: hours(26) },
  },
  {
    editor: 'a task row’s time',
    seed: { tasks: [task] },
    show: tasks,
    open: openRowEditor,
    edit: ['.editor input[type=datetime-local]', local(hours(3))],
    elsewhere: (other) => other.updateTask(TASK, { title: 'Pay the rent' }),
    untouched: ['.editor input[type=text]', 'Pay the rent'],
    save: '.editor button[type=submit]',
    sent: [{ scheduledAt: hours(3) }],
    stored: storedTask,
    expected: { title: 'Pay the rent', scheduledAt: hours(3) },
  },
  {
    editor: 'a reminder’s time, untouched',
    seed: { tasks: [task], reminders: [{ id: REMINDER, message: 'Rent', targetType: 'task', targetId: TASK, fireAt: hours(1) }] },
    show: tasks,
    open: openReminderTime,
    elsewhere: (other) => other.updateReminder(REMINDER, { fireAt: hours(5) }),
    untouched: ['form.reminder-panel input', local(hours(5))],
    save: 'form.reminder-panel button[type=submit]',
    sent: [],
    stored: storedReminder,
    expected: { fireAt: hours(5) },
  },
];

/** The harness with the case's records and its editor open; the account's other device. */
async function openEditor(c: Pick<SaveCase, 'seed' | 'show' | 'open'>): Promise<ApiClient> {
  h = await startHarness(server(), c.seed);
  const other = await h.anotherDevice();
  await c.show();
  await c.open();
  return other;
}

/** Save: what it sent, the record afterwards, and the editor closed (saved, or nothing to save). */
async function saveAndCheck(c: Pick<SaveCase, 'save' | 'sent' | 'stored' | 'expected'>, other: ApiClient): Promise<void> {
  await h.control('DELETE', 'requests');
  await click(field<HTMLInputElement>(c.save));
  await h.settle();
  expect((await h.changes()).map((r) => r.body)).toEqual(c.sent);
  expect(await c.stored(other)).toMatchObject(c.expected);
  expect(h.container.querySelector(c.save)).toBeNull();
}

describe('an editor kept open while another device changes its record', () => {
  it.each(saveCases)('sends only what the user changed: $editor', async (c) => {
    const other = await openEditor(c);
    if (c.edit) await type(field(c.edit[0]), c.edit[1]);
    await c.elsewhere(other);
    await (c.aside ?? (() => h.show(() => null).then(c.show)))();
    if (c.edit) expect(field(c.edit[0]).value).toBe(c.edit[1]);
    expect(field(c.untouched[0]).value).toBe(c.untouched[1]);
    await saveAndCheck(c, other);
  });
});

type KeptCase = {
  editor: string;
  seed: Record<string, unknown>;
  show: () => Promise<void>;
  open: () => Promise<void>;
  field: string;
  /** What the field showed when the user began, and the stray entry typed over it. */
  shown: string;
  stray: string;
  /** Another device changes the same field. */
  elsewhere: (other: ApiClient) => Promise<unknown>;
  /** What the user leaves in the field at Save, after typing back to `shown`. */
  last: string;
  save: string;
  sent: object[];
  stored: (other: ApiClient) => Promise<unknown>;
  expected: object;
};

const noteEditor = { seed: { notes: [note] }, show: notes, open: openNoteEditor, save: '.editor button[type=submit]', stored: storedNote };
// A stray letter typed into a row's title while another device renames the task.
const rowTitle: KeptCase = {
  editor: 'a task row’s title, more words after the stray letter',
  seed: { tasks: [task] },
  show: tasks,
  open: openRowEditor,
  field: '.editor input[type=text]',
  shown: 'Pay rent',
  stray: 'Pay rentt',
  elsewhere: (other) => other.updateTask(TASK, { title: 'Call the bank about the card' }),
  last: 'Pay rent today',
  save: '.editor button[type=submit]',
  sent: [{ title: 'Pay rent today' }],
  stored: storedTask,
  expected: { title: 'Pay rent today' },
};
const keptCases: KeptCase[] = [
  rowTitle,
  { ...rowTitle, editor: 'a task row’s title, saved as it began', last: 'Pay rent', sent: [], expected: { title: 'Call the bank about the card' } },
  {
    ...noteEditor,
    editor: 'a note’s title',
    field: '.editor input[type=text]',
    shown: 'Groceries',
    stray: 'Groceriess',
    elsewhere: (other) => other.updateNote(NOTE, { title: 'Pharmacy' }),
    last: 'Groceries for Friday',
    sent: [{ title: 'Groceries for Friday' }],
    expected: { title: 'Groceries for Friday', body: 'milk' },
  },
  {
    ...noteEditor,
    editor: 'a note’s body',
    field: '.editor textarea',
    shown: 'milk',
    stray: 'milkk',
    elsewhere: (other) => other.updateNote(NOTE, { body: 'eggs' }),
    last: 'milk and bread',
    sent: [{ body: 'milk and bread' }],
    expected: { title: 'Groceries', body: 'milk and bread' },
  },
  {
    editor: 'a reminder’s time',
    seed: { tasks: [task], reminders: [{ id: REMINDER, message: 'Rent', targetType: 'task', targetId: TASK, fireAt: hours(1) }] },
    show: tasks,
    open: openReminderTime,
    field: 'form.reminder-panel input',
    shown: local(hours(1)),
    stray: local(hours(2)),
    elsewhere: (other) => other.updateReminder(REMINDER, { fireAt: hours(5) }),
    last: local(hours(3)),
    save: 'form.reminder-panel button[type=submit]',
    sent: [{ fireAt: hours(3) }],
    stored: storedReminder,
    expected: { fireAt: hours(3) },
  },
];

describe('a field typed back to what it showed when the user began, while another device changed it', () => {
  it.each(keptCases)('shows what the user typed, and Save sends it only when it differs from where it began: $editor', async (c) => {
    const other = await openEditor(c);
    expect(field(c.field).value).toBe(c.shown);
    await type(field(c.field), c.stray);
    await c.elsewhere(other);
    await h.reload();
    expect(field(c.field).value).toBe(c.stray);
    // The stray entry erased: the field is the user's still, not the record's new value.
    await type(field(c.field), c.shown);
    expect(field(c.field).value).toBe(c.shown);
    await h.reload();
    expect(field(c.field).value).toBe(c.shown);
    await type(field(c.field), c.last);
    await saveAndCheck(c, other);
  });
});

type LeaveCase = {
  field: string;
  seed: Record<string, unknown>;
  show: () => Promise<void>;
  input: () => HTMLInputElement | HTMLTextAreaElement;
  /** What the user types before typing back what the field showed. */
  typed: string;
  elsewhere: (other: ApiClient) => Promise<unknown>;
  /** What the field shows of the other device's change once left. */
  now: string;
};

const panelField = (label: string) => () => {
  const span = byText(h.container, '.task-panel .panel-label', label);
  return span.parentElement!.querySelector<HTMLInputElement>('input, textarea')!;
};
const settingsField = (label: string) => () =>
  [...h.container.querySelectorAll('label.stop-row')].find((l) => l.querySelector('span')?.textContent === label)!.querySelector('input')!;
const panelOf = async () => {
  await tasks();
  await click(byText(h.container, '.row-title', 'Pay rent'));
};
const panelTask = { ...task, estimateMin: 15, notes: 'bring the receipt' };
const settings = { settings: { callFromLevel: 'critical', snoozeShortMin: 15, escalationPhone: '+972501234567' } };

const leaveCases: LeaveCase[] = [
  {
    field: 'the task panel’s title',
    seed: { tasks: [panelTask] },
    show: panelOf,
    input: panelField(en.titleLabel),
    typed: 'Pay the rent',
    elsewhere: (other) => other.updateTask(TASK, { title: 'Pay rent today' }),
    now: 'Pay rent today',
  },
  {
    field: 'the task panel’s estimate',
    seed: { tasks: [panelTask] },
    show: panelOf,
    input: panelField(en.estimateLabel),
    typed: '20',
    elsewhere: (other) => other.updateTask(TASK, { estimateMin: 45 }),
    now: '45',
  },
  {
    field: 'the task panel’s time',
    seed: { tasks: [panelTask] },
    show: panelOf,
    input: panelField(en.timeLabel),
    typed: local(hours(3)),
    elsewhere: (other) => other.updateTask(TASK, { scheduledAt: hours(26) }),
    now: local(hours(26)),
  },
  {
    field: 'the task panel’s notes',
    seed: { tasks: [panelTask] },
    show: panelOf,
    input: panelField(en.notesLabel),
    typed: 'bring the receipts',
    elsewhere: (other) => other.updateTask(TASK, { notes: 'paid by the bank' }),
    now: 'paid by the bank',
  },
  {
    field: 'a settings minutes field',
    seed: settings,
    show: reminders,
    input: settingsField('⏰'),
    typed: '20',
    elsewhere: (other) => other.updateSettings({ snoozeShortMin: 25 }),
    now: '25',
  },
  {
    field: 'the settings phone field',
    seed: settings,
    show: reminders,
    input: settingsField(en.callPhone),
    typed: '+972501234568',
    elsewhere: (other) => other.updateSettings({ escalationPhone: '+15551234567' }),
    now: '+15551234567',
  },
];

describe('a field saved when left, typed back to what it showed while another device changed it', () => {
  it.each(leaveCases)('sends nothing and shows the value stored now: $field', async (c) => {
    h = await startHarness(server(), c.seed);
    const other = await h.anotherDevice();
    await c.show();
    const shown = c.input().value;
    await type(c.input(), c.typed);
    await type(c.input(), shown);
    await c.elsewhere(other);
    await h.control('DELETE', 'requests');
    // The live change reloads the view while the user is still in the field.
    await h.reload();
    expect(c.input().value).toBe(shown);
    await leave(c.input());
    await h.settle();
    expect(await h.changes()).toEqual([]);
    expect(c.input().value).toBe(c.now);
  });
});
