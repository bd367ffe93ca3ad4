// @vitest-environment happy-dom
// Every action a view offers, clicked twice while its answer is on its way, is sent once.
import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FocusCurrent, FocusSession, User } from '../../../shared/contract';
import { AT, ID, sampleAgendaTask, sampleNowItem, sampleNowNext, sampleReminder, sampleTask } from '../../../shared/contract/testRecords';
import type { ApiClient } from '../../../shared/api';
import type { HubState } from '../../../shared/hub';
import { applyLocale, recordOf } from '../../../shared/i18n';
import { NotificationBell } from '../frame/notificationBell';
import { ReminderPanel } from '../frame/reminderPanel';
import { CoachView } from './coach';
import { FocusView } from './focus';
import { HomeView } from './home';
import { InboxView } from './inbox';
import { TasksView } from './tasks';
import { FitInCard } from './today/fitInCard';
import { SettingsView } from './settings';
import { MemorySection } from './settings/memorySection';
import { byText, click, type } from './testing/dom';
import { deferred, hubStateWith, stubbedView, type Stubbed } from './testing/stubbedView';
import { TimelineItem } from './today/timelineItem';

const en = recordOf('en');
const now = new Date('2026-03-02T10:00:00Z');
const nothing: FocusCurrent = { session: null, awaitingOutcome: false };
const agendaTask = sampleAgendaTask();
const homeAnswers = {
  agenda: () => ({ items: [agendaTask] }),
  me: () => ({ name: null }),
  focusCurrent: () => nothing,
  allTasks: () => [],
  allNotes: () => [],
  quickCheckin: () => ({ mood: null, energy: null, at: null }),
};
const homeState = hubStateWith({ nowNext: sampleNowNext({ focus: null, openReminder: null }) });

const step = sampleTask({ id: ID.session, title: 'Find the bill', parentId: ID.task });
/** The tasks view over one open task (repeating, so every row action is offered) and, if asked, its step. */
const tasksAnswers = (tasks = [sampleTask({ rrule: 'DTSTART;TZID=UTC:20260105T093000\nRRULE:FREQ=DAILY' })]) => ({
  allTasks: (status: string) => (status === 'todo' ? tasks : []),
  reminders: () => ({ items: [] }),
});
const tasksView = ({ api, reloadKey }: Io) => <TasksView api={api} now={now} reloadKey={reloadKey} />;
/** Opens the task's panel, then finds the control in it. */
const inPanel = (selector: string, text?: string) => async (v: Stubbed) => {
  await click(byText(v.container, '.row-title', 'Pay rent'));
  return found(v, selector, text)();
};

const unverified: User = { id: ID.user, email: 'ada@example.com', name: 'Ada', locale: 'en', plan: 'free', emailVerified: false, createdAt: AT };
const settingsAnswers = { me: () => unverified, telegramStatus: () => ({ linked: false, chat: null }) };
const settingsView = ({ api, hub }: Io) => <SettingsView hub={hub} state={hubStateWith()} api={api} reloadKey={0} />;
/** Opens a settings section, then finds the control in it. */
const inSection = (section: keyof typeof en.settingsSections, text: string) => async (v: Stubbed) => {
  const nav = [...v.container.querySelectorAll<HTMLElement>('.settings-nav button')];
  await click(nav.find((b) => b.textContent?.endsWith(en.settingsSections[section]))!);
  await v.settle();
  return byText(v.container, '.settings-section button', text);
};

/** The coach after one question whose reply offers `offer`; the control is found among the reply's actions. */
const coachCase = (action: string, operation: string, offer: { groupId: string | null; confirmationId: string | null }, text: string): Case => ({
  action: `coach: ${action}`,
  operation,
  answers: { chatMessages: () => ({ items: [] }), chat: () => ({ reply: 'Done that', confirmationKind: null, ...offer }) },
  view: ({ api }) => <CoachView api={api} opening={null} onChanged={() => undefined} onOpeningSent={() => undefined} />,
  control: async (v) => {
    await type(v.container.querySelector<HTMLInputElement>('.chat-input input')!, 'Plan my day');
    await act(() => void v.container.querySelector('form.chat-input')!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true })));
    await v.settle();
    return byText(v.container, '.chat-actions button', text);
  },
});

type Io = Parameters<Parameters<Stubbed['show']>[0]>[0];
type Case = {
  action: string;
  /** The operation the click sends; its answer is held until both clicks are in. */
  operation: string;
  /** The operation goes through the hub rather than straight to the server. */
  throughHub?: boolean;
  answers: Record<string, (...args: never[]) => unknown>;
  view: (io: Io) => ComponentChildren;
  /** Opens whatever holds the control, then finds it. */
  control: (view: Stubbed) => Promise<HTMLElement>;
};

const found = (view: Stubbed, selector: string, text?: string) => async () =>
  text === undefined ? view.container.querySelector<HTMLElement>(selector)! : byText(view.container, selector, text);

const cases: Case[] = [
  {
    action: 'home: now/next done',
    operation: 'nowAction',
    throughHub: true,
    answers: homeAnswers,
    view: ({ api, reloadKey }) => <HomeView api={api} now={now} reloadKey={reloadKey} state={homeState} />,
    control: (v) => found(v, '.nownext-actions button.primary')(),
  },
  {
    action: 'home: now/next focus',
    operation: 'nowAction',
    throughHub: true,
    answers: homeAnswers,
    view: ({ api, reloadKey }) => <HomeView api={api} now={now} reloadKey={reloadKey} state={homeState} />,
    control: (v) => found(v, '.nownext-actions button', `🎯 ${en.btnFocus}`)(),
  },
  {
    action: 'home: focus card start',
    operation: 'startFocus',
    answers: homeAnswers,
    view: ({ api, reloadKey }) => <HomeView api={api} now={now} reloadKey={reloadKey} state={homeState} />,
    control: (v) => found(v, '.focus-card button.primary')(),
  },
  {
    action: 'home: a today task ticked',
    operation: 'updateTask',
    answers: homeAnswers,
    view: ({ api, reloadKey }) => <HomeView api={api} now={now} reloadKey={reloadKey} state={homeState} />,
    control: (v) => found(v, '.checklist input')(),
  },
  {
    action: 'home: a brain dump sent',
    operation: 'capture',
    answers: homeAnswers,
    view: ({ api, reloadKey }) => <HomeView api={api} now={now} reloadKey={reloadKey} state={homeState} />,
    control: async (v) => {
      await type(v.container.querySelector<HTMLTextAreaElement>('.dump-mini textarea')!, 'Buy milk');
      return found(v, '.dump-mini button[type=submit]')();
    },
  },
  ...([en.toTask, en.toNote, en.delete] as const).map((text, i) => ({
    action: `inbox: ${text}`,
    operation: ['updateTask', 'taskToNote', 'deleteTask'][i]!,
    answers: { allTasks: () => [sampleTask({ status: 'inbox' })] },
    view: ({ api, reloadKey }: Io) => <InboxView api={api} reloadKey={reloadKey} />,
    control: (v: Stubbed) => found(v, '.rows button', text)(),
  })),
  ...(
    [
      ['done', 'updateTask', `button[aria-label="${en.btnDone}"]`],
      ['delete', 'deleteTask', '.row button', en.delete],
      ['stop repeating', 'stopRepeating', '.row button', en.stopRepeating],
      ['break down', 'breakdown', `.row button[aria-label="${en.btnBreakdown}"]`],
    ] as const
  ).map(([name, operation, selector, text]) => ({
    action: `tasks: a row's ${name}`,
    operation,
    answers: tasksAnswers(),
    view: tasksView,
    control: (v: Stubbed) => found(v, selector, text)(),
  })),
  {
    action: 'tasks: a row snoozed',
    operation: 'snoozeTask',
    answers: tasksAnswers(),
    view: tasksView,
    control: async (v) => {
      await click(v.container.querySelector<HTMLElement>(`.row button[aria-label="${en.btnSnooze}"]`)!);
      return v.container.querySelectorAll<HTMLElement>('.row .actions button')[1]!;
    },
  },
  {
    action: 'tasks: a row edited and saved',
    operation: 'updateTask',
    answers: tasksAnswers(),
    view: tasksView,
    control: async (v) => {
      await click(byText(v.container, '.row button', en.edit));
      // An editor with nothing changed sends nothing.
      await type(v.container.querySelector<HTMLInputElement>('.editor input[type=text]')!, 'A new title');
      return found(v, '.editor button[type=submit]')();
    },
  },
  {
    action: 'task panel: focus',
    operation: 'startFocus',
    answers: tasksAnswers(),
    view: tasksView,
    control: inPanel('.ai-actions button.primary'),
  },
  {
    action: 'task panel: break down',
    operation: 'breakdown',
    answers: tasksAnswers(),
    view: tasksView,
    control: inPanel('.ai-actions button', `✂️ ${en.aiBreakDown}`),
  },
  {
    action: 'task panel: a step ticked',
    operation: 'updateTask',
    answers: tasksAnswers([sampleTask(), step]),
    view: tasksView,
    control: inPanel('.panel-steps input'),
  },
  {
    action: 'today: fit in',
    operation: 'applyDayPlan',
    answers: { allTasks: () => [sampleTask()], dayPlan: () => ({ blocks: [{ taskId: ID.task, startAt: '2026-03-02T12:00:00Z' }] }) },
    view: ({ api, reloadKey }) => <FitInCard api={api} now={now} reloadKey={reloadKey} />,
    control: (v) => found(v, '.fit-list button')(),
  },
  coachCase('undo', 'undoGroup', { groupId: ID.task, confirmationId: null }, en.undo),
  coachCase('confirm', 'chatConfirm', { groupId: null, confirmationId: ID.task }, en.chatConfirm.delete),
  coachCase('decline', 'chatConfirm', { groupId: null, confirmationId: ID.task }, en.chatConfirmCancel),
  {
    action: 'today: a timeline task done',
    operation: 'updateTask',
    answers: {},
    view: () => (
      <ol>
        <TimelineItem item={agendaTask} />
      </ol>
    ),
    control: (v) => found(v, `button[aria-label="${en.btnDone}"]`)(),
  },
  {
    action: 'bell: a fired reminder done',
    operation: 'ack',
    answers: { reminders: () => ({ items: [sampleReminder({ state: 'sent' })] }) },
    view: ({ api, reloadKey }) => <NotificationBell api={api} now={now} reloadKey={reloadKey} onStarted={() => undefined} />,
    control: async (v) => {
      await click(v.container.querySelector<HTMLElement>('.notif-bell')!);
      return found(v, '.notif-actions button.primary')();
    },
  },
  {
    action: 'reminder panel: cancel',
    operation: 'ack',
    answers: {},
    view: () => <ReminderPanel reminder={sampleReminder({ state: 'pending' })} now={now} />,
    control: (v) => found(v, '.reminder-panel button', en.cancelReminder)(),
  },
  ...(
    [
      ['account', 'resendVerification', en.verifyResend],
      ['telegram', 'telegramLink', en.telegramLink],
      ['data', 'exportLink', en.dataExport],
    ] as const
  ).map(([section, operation, text]) => ({
    action: `settings: ${text}`,
    operation,
    answers: settingsAnswers,
    view: settingsView,
    control: inSection(section, text),
  })),
  {
    action: 'settings: the account deleted',
    operation: 'deleteAccount',
    answers: settingsAnswers,
    view: settingsView,
    control: async (v) => {
      await click(await inSection('data', en.deleteAccount)(v));
      await type(v.container.querySelector<HTMLInputElement>('input[type=password]')!, 'secret');
      return byText(v.container, 'button', en.deleteAccountConfirm);
    },
  },
  {
    action: 'settings: a fact forgotten',
    operation: 'forgetFact',
    answers: { memoryFacts: () => ({ items: [{ id: ID.task, fact: 'Likes tea', category: 'preference', createdAt: now.toISOString() }] }) },
    view: ({ api, reloadKey }) => <MemorySection api={api} reloadKey={reloadKey} />,
    control: (v) => found(v, '.fact-row button')(),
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

describe('a double click while the answer is on its way', () => {
  it.each(cases)('sends once: $action', async ({ operation, throughHub = false, answers, view: shown, control }) => {
    const held = deferred<unknown>();
    const sent = { [operation]: () => held.promise };
    view = throughHub ? stubbedView(answers, sent) : stubbedView({ ...answers, ...sent });
    await view.show(shown);
    const target = await control(view);
    await click(target);
    await click(target);
    held.resolve({});
    await view.settle();
    expect((throughHub ? view.hubCalls : view.calls).filter((c) => c.name === operation)).toHaveLength(1);
  });
});

describe('the home focus card', () => {
  it('starts the session on the task it shows', async () => {
    view = stubbedView({ ...homeAnswers, startFocus: () => ({}) });
    await view.show(({ api, reloadKey }) => <HomeView api={api} now={now} reloadKey={reloadKey} state={homeState} />);
    await click(view.container.querySelector<HTMLElement>('.focus-card button.primary')!);
    await view.settle();
    expect(view.calls.find((c) => c.name === 'startFocus')?.args).toEqual([{ taskId: ID.task, minutes: 25 }]);
  });
});

describe('focus Start', () => {
  it('stays busy after the start answers until the reload shows the running session', async () => {
    const running: FocusSession = {
      id: ID.session,
      taskId: ID.task,
      title: 'Tidy the desk',
      startedAt: now.toISOString(),
      plannedEndAt: new Date(now.getTime() + 15 * 60000).toISOString(),
      endedAt: null,
      outcome: null,
    };
    const reload = deferred<FocusCurrent>();
    let loads = 0;
    view = stubbedView({
      focusCurrent: () => (++loads === 1 ? nothing : reload.promise),
      allTasks: () => [],
      createTask: () => sampleTask({ id: ID.task, title: 'Tidy the desk' }),
      startFocus: () => running,
    });
    await view.show(({ api, hub, reloadKey }) => <FocusView api={api} hub={hub} state={hubStateWith()} reloadKey={reloadKey} />);
    await type(view.container.querySelector<HTMLInputElement>('input[type=text]')!, 'Tidy the desk');
    const start = view.container.querySelector<HTMLButtonElement>('.focus-start')!;
    await click(start);
    await view.settle();
    // Answered, and the reload is on its way: a second click finds the button busy.
    expect([view.calls.filter((c) => c.name === 'startFocus').length, loads, start.disabled]).toEqual([1, 2, true]);
    await act(() => start.click());
    reload.resolve({ session: running, awaitingOutcome: false });
    await view.settle();
    expect(view.container.querySelector('.focus-running')).not.toBeNull();
    expect(view.calls.filter((c) => c.name === 'startFocus' || c.name === 'createTask').map((c) => c.name)).toEqual(['createTask', 'startFocus']);
    expect(view.bar()).not.toBe(en.actionFailed);
  });
});

describe('the now/next card', () => {
  const dentist = sampleNowItem({ kind: 'event', id: ID.session, title: 'Dentist' });
  /** The snapshot after the server has moved on from the task: the next item is an event. */
  const movedOn = hubStateWith({ nowNext: sampleNowNext({ now: dentist, next: null, focus: null, openReminder: null }) });

  /** Home over a hub that, as the real one, takes a now/next answer's snapshot into its state before it replies. */
  async function homeOverLiveHub() {
    let setState: (state: HubState) => void = () => undefined;
    function LiveHome({ api, reloadKey }: { api: ApiClient; reloadKey: number }) {
      const [state, set] = useState(homeState);
      setState = set;
      return <HomeView api={api} now={now} reloadKey={reloadKey} state={state} />;
    }
    // The server answers with its new snapshot; no live update follows it here.
    view = stubbedView({ ...homeAnswers, nowAction: () => movedOn.live.nowNext }, { nowAction: () => void setState(movedOn) });
    await view.show(({ api, reloadKey }) => <LiveHome api={api} reloadKey={reloadKey} />);
  }
  const title = () => view.container.querySelector('.nownext-title')?.textContent;
  const doneButton = () => view.container.querySelector<HTMLElement>('.nownext-actions button.primary');
  const dones = () => [...view.calls, ...view.hubCalls].filter((c) => c.name === 'nowAction');

  it('has moved on from the task when Done takes clicks again, with no live update on its way', async () => {
    await homeOverLiveHub();
    expect(title()).toBe('Pay rent');
    await click(doneButton()!);
    await view.settle();
    expect(title()).toBe('Dentist');
    const again = doneButton();
    if (again) await click(again);
    await view.settle();
    expect(dones()).toHaveLength(1);
  });
});
