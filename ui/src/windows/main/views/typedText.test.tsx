// @vitest-environment happy-dom
// Every field a view offers keeps what was typed in it when the view is left and shown again,
// when the row holding it is made anew, and when its card or panel is closed and opened again.
import type { ComponentChildren } from 'preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FocusCurrent } from '../../../shared/contract';
import { sampleAgendaTask, sampleNote, sampleNowNext, sampleReminder, sampleTask } from '../../../shared/contract/testRecords';
import { applyLocale, recordOf } from '../../../shared/i18n';
import { NotificationBell } from '../frame/notificationBell';
import { BraindumpView } from './braindump';
import { CoachView } from './coach';
import { FocusView } from './focus';
import { HomeView } from './home';
import { NotesView } from './notes';
import { TasksView } from './tasks';
import { byText, click, press, type } from './testing/dom';
import { hubStateWith, stubbedView, type Stubbed } from './testing/stubbedView';
import { TodayView } from './today';

const en = recordOf('en');
const now = new Date('2026-03-02T10:00:00Z');
const nothing: FocusCurrent = { session: null, awaitingOutcome: false };
const agendaTask = sampleAgendaTask();
const note = sampleNote({ title: 'Groceries', body: 'milk' });
const pending = sampleReminder({ state: 'pending', fireAt: '2026-03-02T12:00:00Z' });

type Io = Parameters<Parameters<Stubbed['show']>[0]>[0];
type Case = {
  field: string;
  answers: Record<string, (...args: never[]) => unknown>;
  view: (io: Io) => ComponentChildren;
  /** Opens whatever holds the field. */
  open?: (view: Stubbed) => Promise<void>;
  selector: string;
  text: string;
  /** How the field is put aside and brought back; by default the view is left and shown again. */
  aside?: [how: string, putAside: (view: Stubbed) => Promise<void>, bringBack: (view: Stubbed) => Promise<void>];
};

const homeAnswers = {
  agenda: () => ({ items: [agendaTask] }),
  me: () => ({ name: null }),
  focusCurrent: () => nothing,
  allTasks: () => [],
  allNotes: () => [],
  quickCheckin: () => ({ mood: null, energy: null, at: null }),
};
const home = ({ api, reloadKey }: Io) => (
  <HomeView api={api} now={now} reloadKey={reloadKey} state={hubStateWith({ nowNext: sampleNowNext({ focus: null, openReminder: null }) })} />
);
const focus = ({ api, hub, reloadKey }: Io) => <FocusView api={api} hub={hub} state={hubStateWith()} reloadKey={reloadKey} />;
const notes = ({ api, reloadKey }: Io) => <NotesView api={api} now={now} reloadKey={reloadKey} />;
const tasksAnswers = { allTasks: (status: string) => (status === 'todo' ? [sampleTask()] : []), reminders: () => ({ items: [pending] }) };
const tasks = ({ api, reloadKey }: Io) => <TasksView api={api} now={now} reloadKey={reloadKey} />;
const clickText = (selector: string, text: string) => (v: Stubbed) => click(byText(v.container, selector, text));
const clickOn = (selector: string) => (v: Stubbed) => click(v.container.querySelector<HTMLElement>(selector)!);
const steps =
  (...moves: ((v: Stubbed) => Promise<void>)[]) =>
  async (v: Stubbed) => {
    for (const move of moves) await move(v);
  };
const openSnooze = (row: string) => steps(clickOn(`${row} button[aria-label="${en.btnSnooze}"]`), clickText(`${row} button`, en.snoozeOther));
const noteEditor = steps(clickOn('.row.clickable'), clickText('.note-open button', en.edit));
const filterNotes = (text: string) => async (v: Stubbed) => type(v.container.querySelector<HTMLInputElement>('input.filter')!, text);

const cases: Case[] = [
  {
    field: 'the coach’s message',
    answers: { chatMessages: () => ({ items: [] }) },
    view: ({ api }) => <CoachView api={api} opening={null} onChanged={() => undefined} onOpeningSent={() => undefined} />,
    selector: '.chat-input input',
    text: 'What first?',
  },
  { field: 'the brain dump', answers: {}, view: ({ api, hub }) => <BraindumpView api={api} hub={hub} />, selector: '#dump-text', text: 'call the dentist' },
  { field: 'home: the dump card', answers: homeAnswers, view: home, selector: '.dump-mini textarea', text: 'call the dentist' },
  { field: 'home: the break-down card', answers: homeAnswers, view: home, selector: '.inline-input input', text: 'Move house' },
  { field: 'focus: a new task’s title', answers: { focusCurrent: () => nothing, allTasks: () => [] }, view: focus, selector: 'input[type=text]', text: 'Tidy the desk' },
  {
    field: 'focus: a length of one’s own',
    answers: { focusCurrent: () => nothing, allTasks: () => [] },
    view: focus,
    selector: '.focus-lengths input[type=number]',
    text: '40',
  },
  { field: 'notes: the filter', answers: { allNotes: () => [note] }, view: notes, selector: 'input.filter', text: 'milk' },
  { field: 'notes: an open note’s text', answers: { allNotes: () => [note] }, view: notes, open: noteEditor, selector: '.note-open textarea', text: 'milk and eggs' },
  {
    field: 'notes: an open note’s text',
    answers: { allNotes: () => [note] },
    view: notes,
    open: noteEditor,
    selector: '.note-open textarea',
    text: 'milk and eggs',
    aside: ['hidden by the filter for a moment', filterNotes('zzz'), filterNotes('')],
  },
  { field: 'tasks: a row’s editor', answers: tasksAnswers, view: tasks, open: clickText('.row button', en.edit), selector: '.editor input[type=text]', text: 'Pay the rent' },
  { field: 'tasks: a row’s snooze minutes', answers: tasksAnswers, view: tasks, open: openSnooze('.row'), selector: '.snooze-custom input', text: '45' },
  {
    field: 'tasks: a row’s reminder time',
    answers: tasksAnswers,
    view: tasks,
    open: steps(clickOn('.row .bell'), clickText('.reminder-panel button', `🕒 ${en.changeTime}`)),
    selector: 'form.reminder-panel input',
    text: '2026-03-05T09:30',
  },
  {
    field: 'the task panel’s reminder time',
    answers: tasksAnswers,
    view: tasks,
    open: steps(clickOn('.row-title'), clickOn('.panel-bells .bell'), clickText('.task-panel .reminder-panel button', `🕒 ${en.changeTime}`)),
    selector: '.task-panel form.reminder-panel input',
    text: '2026-03-05T09:30',
    aside: ['the panel closed and opened again', (v) => press(document.body, 'Escape').then(() => v.settle()), clickOn('.row-title')],
  },
  {
    field: 'today: a timeline item’s snooze minutes',
    answers: { agenda: () => ({ items: [agendaTask] }), allTasks: () => [] },
    view: ({ api, reloadKey }) => <TodayView api={api} now={now} reloadKey={reloadKey} planSeq={0} />,
    open: openSnooze('.tl-row'),
    selector: '.snooze-custom input',
    text: '45',
  },
  {
    field: 'the bell: a reminder’s new time',
    answers: { reminders: () => ({ items: [sampleReminder({ state: 'sent' })] }) },
    view: ({ api, reloadKey }) => <NotificationBell api={api} now={now} reloadKey={reloadKey} onStarted={() => undefined} />,
    open: steps(clickOn('.notif-bell'), clickText('.notif-actions button', en.btnReschedule)),
    selector: `input[aria-label="${en.btnReschedule}"]`,
    text: '2026-03-02T15:00',
    aside: ['the bell closed and opened again', clickOn('.notif-bell'), clickOn('.notif-bell')],
  },
];

let view: Stubbed;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'], now });
  applyLocale('en');
  localStorage.clear();
});
afterEach(() => {
  view.unmount();
  applyLocale('he');
  vi.useRealTimers();
});

const leftAndShownAgain = (shown: Case['view']): NonNullable<Case['aside']> => [
  'the view left and shown again',
  (v) => v.show(() => null),
  (v) => v.show(shown),
];

describe('typed text', () => {
  it.each(cases.map((c) => ({ ...c, aside: c.aside ?? leftAndShownAgain(c.view) })))(
    'is still there: $field, $aside.0',
    async ({ answers, view: shown, open, selector, text, aside: [, putAside, bringBack] }) => {
      view = stubbedView(answers);
      await view.show(shown);
      await open?.(view);
      await type(view.container.querySelector<HTMLInputElement>(selector)!, text);
      await putAside(view);
      expect(view.container.querySelector<HTMLInputElement>(selector)).toBeNull();
      await bringBack(view);
      await view.settle();
      expect(view.container.querySelector<HTMLInputElement>(selector)?.value).toBe(text);
    },
  );
});
