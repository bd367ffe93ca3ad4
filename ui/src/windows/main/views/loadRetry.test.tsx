// @vitest-environment happy-dom
// A list that could not load says it will try again in a moment, and does: without any other
// change, it is loaded again after a short wait and shows what the server holds.
import type { ComponentChildren } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AT, ID, sampleAgendaTask, sampleNote, sampleNowNext, sampleReminder, sampleTask } from '../../../shared/contract/testRecords';
import { applyLocale, recordOf } from '../../../shared/i18n';
import { loadRetryFirstMs } from '../../../surfaces/kit';
import { NotificationBell } from '../frame/notificationBell';
import { CoachView } from './coach';
import { HomeView } from './home';
import { InboxView } from './inbox';
import { NotesView } from './notes';
import { TasksView } from './tasks';
import { click } from './testing/dom';
import { hubStateWith, stubbedView, type Stubbed } from './testing/stubbedView';
import { TodayView } from './today';

const en = recordOf('en');
const now = new Date('2026-03-02T10:00:00Z');
const task = sampleTask({ title: 'Pay rent' });
const agendaTask = sampleAgendaTask();
const note = sampleNote();

type Answer = (...args: never[]) => unknown;
/** An operation whose first call fails as an unreachable server does, and every later one answers. */
function downOnce(answer: Answer): Answer {
  let calls = 0;
  return (...args) => (++calls === 1 ? Promise.reject(new Error('unreachable')) : answer(...args));
}

type Io = Parameters<Parameters<Stubbed['show']>[0]>[0];
type Case = {
  list: string;
  answers: Record<string, Answer>;
  view: (io: Io) => ComponentChildren;
  /** Opens whatever holds the list. */
  open?: (v: Stubbed) => Promise<void>;
  /** The list says that it could not load (the cards of home and the bell keep quiet). */
  says?: false;
};

const cases: Case[] = [
  {
    list: 'inbox',
    answers: { allTasks: downOnce(() => [sampleTask({ status: 'inbox', title: 'Pay rent' })]) },
    view: ({ api, reloadKey }) => <InboxView api={api} reloadKey={reloadKey} />,
  },
  {
    list: 'tasks',
    answers: { allTasks: downOnce((status: string) => (status === 'todo' ? [task] : [])), reminders: () => ({ items: [] }) },
    view: ({ api, reloadKey }) => <TasksView api={api} now={now} reloadKey={reloadKey} />,
  },
  {
    list: 'notes',
    answers: { allNotes: downOnce(() => [note]) },
    view: ({ api, reloadKey }) => <NotesView api={api} now={now} reloadKey={reloadKey} />,
  },
  {
    list: 'today’s timeline',
    answers: { agenda: downOnce(() => ({ items: [agendaTask] })), allTasks: () => [] },
    view: ({ api, reloadKey }) => <TodayView api={api} now={now} reloadKey={reloadKey} planSeq={0} />,
  },
  {
    list: 'coach history',
    answers: { chatMessages: downOnce(() => ({ items: [{ id: ID.task, role: 'assistant', text: 'Pay rent', createdAt: AT }] })) },
    view: ({ api }) => <CoachView api={api} opening={null} onChanged={() => undefined} onOpeningSent={() => undefined} />,
  },
  {
    list: 'home agenda',
    answers: {
      agenda: downOnce(() => ({ items: [agendaTask] })),
      me: () => ({ name: null }),
      focusCurrent: () => ({ session: null, awaitingOutcome: false }),
      allTasks: () => [],
      allNotes: () => [],
      quickCheckin: () => ({ mood: null, energy: null, at: null }),
    },
    says: false,
    view: ({ api, reloadKey }) => (
      <HomeView api={api} now={now} reloadKey={reloadKey} state={hubStateWith({ nowNext: sampleNowNext({ now: null, next: null, focus: null, openReminder: null }) })} />
    ),
  },
  {
    list: 'bell',
    answers: { reminders: downOnce(() => ({ items: [sampleReminder({ state: 'sent', message: 'Pay rent' })] })) },
    view: ({ api, reloadKey }) => <NotificationBell api={api} now={now} reloadKey={reloadKey} onStarted={() => undefined} />,
    open: (v) => click(v.container.querySelector<HTMLElement>('.notif-bell')!),
    says: false,
  },
];

const moveClock = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));
let view: Stubbed;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'], now });
  applyLocale('en');
  localStorage.clear();
});
afterEach(() => {
  view.unmount();
  applyLocale('he');
  vi.useRealTimers();
});

/** A task turn on the fake clock: a timer of no delay is due a millisecond later there. */
const showWithClock = (answers: Record<string, Answer>) => stubbedView(answers, {}, () => vi.advanceTimersByTimeAsync(1));

describe('a list whose load failed', () => {
  it.each(cases)('is loaded again after a moment and shows what came: $list', async ({ answers, view: shown, open, says }) => {
    view = showWithClock(answers);
    await view.show(shown);
    await open?.(view);
    const text = () => view.container.textContent ?? '';
    expect([text().includes('Pay rent'), text().includes(en.loadFailed)]).toEqual([false, says ?? true]);
    await moveClock(loadRetryFirstMs);
    await view.settle();
    expect(text()).toContain('Pay rent');
    expect(text()).not.toContain(en.loadFailed);
  });
});

describe('a task ticked done while the server cannot be read', () => {
  it('stays listed as it was, said to be trying again, until the retry shows it gone', async () => {
    let done = false;
    let down = false;
    view = showWithClock({
      allTasks: (status: string) => (down ? Promise.reject(new Error('unreachable')) : status === 'todo' && !done ? [task] : []),
      reminders: () => ({ items: [] }),
      updateTask: () => {
        done = true;
        down = true;
        return { ...task, status: 'done' };
      },
    });
    await view.show(({ api, reloadKey }) => <TasksView api={api} now={now} reloadKey={reloadKey} />);
    await click(view.container.querySelector<HTMLElement>(`button[aria-label="${en.btnDone}"]`)!);
    await view.settle();
    expect(view.container.textContent).toContain(en.loadFailed);
    expect(view.container.textContent).toContain('Pay rent');
    down = false;
    await moveClock(loadRetryFirstMs);
    await view.settle();
    expect(view.container.textContent).not.toContain('Pay rent');
    expect(view.container.textContent).not.toContain(en.loadFailed);
  });
});
