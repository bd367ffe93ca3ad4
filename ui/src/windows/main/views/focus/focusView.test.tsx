// @vitest-environment happy-dom
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FocusCurrent, FocusSession, Task } from '../../../../shared/contract';
import { sampleTask } from '../../../../shared/contract/testRecords';
import type { HubState } from '../../../../shared/hub';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { byText, click, type } from '../testing/dom';
import { deferred, hubStateWith, stubbedView, type Stubbed } from '../testing/stubbedView';
import { FocusView } from './index';

const en = recordOf('en');
const id = (n: number) => `01HV${String(n).padStart(22, '0')}`;

function session(over: Partial<FocusSession> = {}): FocusSession {
  const now = Date.now();
  return {
    id: id(50),
    taskId: id(1),
    title: 'Write the report',
    startedAt: new Date(now - 60000).toISOString(),
    plannedEndAt: new Date(now + 61000).toISOString(),
    endedAt: null,
    outcome: null,
    ...over,
  };
}
const nothing: FocusCurrent = { session: null, awaitingOutcome: false };

let view: Stubbed;
beforeEach(() => {
  // The clock stands still, so what the timer shows never depends on how fast the machine is.
  vi.useFakeTimers({ toFake: ['Date'], now: Date.parse('2026-03-02T10:00:00Z') });
  applyLocale('en');
  localStorage.clear();
});
afterEach(() => {
  view.unmount();
  applyLocale('he');
  vi.useRealTimers();
});

function show(state: HubState = hubStateWith()) {
  return view.show(({ api, hub }) => <FocusView api={api} hub={hub} state={state} reloadKey={0} />);
}
const names = (calls: Stubbed['calls']) => calls.map((c) => c.name);
const doubleClick = (button: HTMLElement) =>
  act(() => {
    button.click();
    button.click();
  });

describe('starting', () => {
  it('starts one session and makes one task for a double click on Start', async () => {
    const made = deferred<Task>();
    view = stubbedView({
      focusCurrent: () => nothing,
      allTasks: () => [],
      createTask: () => made.promise,
      startFocus: () => session(),
    });
    await show();
    await type(view.container.querySelector<HTMLInputElement>('input[type=text]')!, 'Tidy the desk');
    await doubleClick(view.container.querySelector<HTMLButtonElement>('.focus-start')!);
    made.resolve(sampleTask({ id: id(7), title: 'Tidy the desk' }));
    await view.settle();
    expect(view.calls.filter((c) => c.name !== 'focusCurrent' && c.name !== 'allTasks').map((c) => [c.name, c.args[0]])).toEqual([
      ['createTask', { title: 'Tidy the desk' }],
      ['startFocus', { taskId: id(7), minutes: 15 }],
    ]);
  });

  it('keeps the form as typed while the view is away, and starts it afresh after a session', async () => {
    let current: FocusCurrent = nothing;
    view = stubbedView(
      {
        focusCurrent: () => current,
        allTasks: () => [],
        createTask: () => sampleTask({ id: id(7), title: 'Tidy the desk' }),
        startFocus: () => {
          current = { session: session(), awaitingOutcome: false };
          return current.session;
        },
      },
      { endFocus: () => (current = nothing) },
    );
    const title = () => view.container.querySelector<HTMLInputElement>('input[type=text]');
    const following = () => view.show(({ api, hub, reloadKey }) => <FocusView api={api} hub={hub} state={hubStateWith()} reloadKey={reloadKey} />);
    await following();
    await type(title()!, 'Tidy the desk');
    await view.show(() => null);
    await following();
    expect(title()?.value).toBe('Tidy the desk');
    await click(view.container.querySelector<HTMLButtonElement>('.focus-start')!);
    await view.settle();
    expect(view.container.querySelector('.focus-running')).not.toBeNull();
    await click(byText(view.container, 'button', `✓ ${en.btnFocusDoneTask}`));
    await view.settle();
    expect(title()?.value).toBe('');
  });

  it('remembers the step chosen to start with, for the new session', async () => {
    const parent = sampleTask({ id: id(1), title: 'Report', parentId: null, estimateMin: 30 });
    const steps = [1, 2].map((n) => sampleTask({ id: id(10 + n), title: `Step ${n}`, parentId: id(1), createdAt: `2024-03-0${n}T09:00:00Z` }));
    view = stubbedView({ focusCurrent: () => nothing, allTasks: () => [parent, ...steps], startFocus: () => session() });
    await show();
    const [, stepSelect] = view.container.querySelectorAll('select');
    await act(() => {
      stepSelect!.value = id(12);
      stepSelect!.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(view.container.querySelector('.focus-lengths label.on')?.textContent).toBe('30 min (estimate)');
    await click(view.container.querySelector<HTMLButtonElement>('.focus-start')!);
    await view.settle();
    expect(view.calls.find((c) => c.name === 'startFocus')?.args[0]).toEqual({ taskId: id(1), minutes: 30 });
    expect(JSON.parse(localStorage.getItem('focusStep') ?? '')).toEqual({ sessionId: id(50), stepId: id(12) });
  });

  it('resumes a paused session once for a double click, and forgets the pause', async () => {
    localStorage.setItem('focusPaused', JSON.stringify({ taskId: null, title: 'Report', minutes: 2 }));
    view = stubbedView({ focusCurrent: () => nothing, allTasks: () => [], startFocus: () => session() });
    await show();
    expect(view.container.querySelector('.focus-paused')?.textContent).toContain('Report — 2 min left');
    await doubleClick(byText(view.container, 'button', en.focusResume));
    await view.settle();
    expect(view.calls.filter((c) => c.name === 'startFocus').map((c) => c.args[0])).toEqual([{ minutes: 2 }]);
    expect(localStorage.getItem('focusPaused')).toBeNull();
    expect(view.container.querySelector('.focus-paused')).toBeNull();
  });
});

describe('a running session', () => {
  it.each([
    ['stores the pause once the hub has stopped the session', true, { taskId: id(1), title: 'Write the report', minutes: 2 }],
    ['stores nothing when the hub could not stop it', false, null],
  ])('%s', async (_case, stopped, stored) => {
    view = stubbedView(
      { focusCurrent: () => ({ session: session(), awaitingOutcome: false }), allTasks: () => [] },
      { nowAction: () => (stopped ? undefined : Promise.reject(new Error('network'))) },
    );
    await show();
    expect(view.container.querySelector('.focus-time')?.textContent).toBe('1:01');
    await click(byText(view.container, 'button', `⏸️ ${en.focusPause}`));
    await view.settle();
    expect(view.hubCalls).toEqual([{ name: 'nowAction', args: [{ action: 'stop_focus' }] }]);
    expect(localStorage.getItem('focusPaused') && JSON.parse(localStorage.getItem('focusPaused') ?? '')).toEqual(stored);
    expect(view.bar()).toBe(stopped ? '' : en.actionFailed);
  });

  const toggle = (text: string) => byText(view.container, '.focus-actions button', text);
  const dumpField = () => view.container.querySelector<HTMLTextAreaElement>('.focus-dump textarea');
  const showRunning = async (current: () => FocusCurrent = () => ({ session: session(), awaitingOutcome: false })) => {
    view = stubbedView({ focusCurrent: current, allTasks: () => [sampleTask({ id: id(1), title: 'Write the report' })] });
    await show();
    await click(toggle(`🧠 ${en.focusBrainDump}`));
    await type(dumpField()!, 'call the dentist');
  };

  it.each([
    ['closed and opened again', async () => click(toggle(`🧠 ${en.focusBrainDump}`))],
    ['put aside for the stuck card', async () => click(toggle(`🧗 ${en.focusStuck}`))],
    ['put aside for another view', async () => view.show(() => null)],
  ])('keeps the half-written dump text when its card is %s', async (_case, putAside) => {
    await showRunning();
    await putAside();
    expect(dumpField()).toBeNull();
    if (!view.container.querySelector('.focus-running')) await show();
    if (!dumpField()) await click(toggle(`🧠 ${en.focusBrainDump}`));
    expect(dumpField()?.value).toBe('call the dentist');
  });

  it('starts the next session with an empty dump card', async () => {
    let current: FocusCurrent = { session: session(), awaitingOutcome: false };
    await showRunning(() => current);
    await view.show(() => null);
    current = { session: session({ id: id(51) }), awaitingOutcome: false };
    await show();
    await click(toggle(`🧠 ${en.focusBrainDump}`));
    expect(dumpField()?.value).toBe('');
  });
});

describe('closing out', () => {
  const awaiting: FocusCurrent = { session: session(), awaitingOutcome: true };

  it('asks the server again once the hub has ended the session, so the question goes', async () => {
    let answer = awaiting;
    view = stubbedView(
      { focusCurrent: () => answer, allTasks: () => [] },
      {
        endFocus: () => {
          answer = nothing;
        },
      },
    );
    await show();
    expect(view.container.querySelector('.focus-closeout .card-title')?.textContent).toBe('⏱ Time’s up: Write the report');
    await click(byText(view.container, 'button', en.btnFocusDone));
    await view.settle();
    expect(view.hubCalls).toEqual([{ name: 'endFocus', args: [id(50), 'done'] }]);
    expect(view.container.querySelector('.focus-closeout')).toBeNull();
    expect(view.container.querySelector('.focus-form')).not.toBeNull();
  });

  it('takes a five-minute break after the hub ended the session, until the user ends it', async () => {
    let answer = awaiting;
    view = stubbedView({ focusCurrent: () => answer, allTasks: () => [] }, { endFocus: () => void (answer = nothing) });
    await show();
    await click(byText(view.container, 'button', `${en.btnFocusBreak} · ${en.minutes(5)}`));
    await view.settle();
    expect(view.hubCalls[0]?.args).toEqual([id(50), 'break']);
    expect(view.container.querySelector('.focus-break .focus-time')?.textContent).toBe('5:00');
    expect(Number(localStorage.getItem('focusBreakUntil'))).toBeGreaterThan(Date.now());
    await click(byText(view.container, 'button', en.focusBreakEnd));
    expect(localStorage.getItem('focusBreakUntil')).toBeNull();
    expect(view.container.querySelector('.focus-form')).not.toBeNull();
  });

  it('opens the break at five minutes though the real time has run on since the view last looked', async () => {
    let answer = awaiting;
    view = stubbedView({ focusCurrent: () => answer, allTasks: () => [] }, { endFocus: () => void (answer = nothing) });
    await show();
    // Just under a second passes before the click, and the view's one-second clock has not ticked.
    vi.setSystemTime(Date.now() + 900);
    await click(byText(view.container, 'button', `${en.btnFocusBreak} · ${en.minutes(5)}`));
    await view.settle();
    expect(view.container.querySelector('.focus-break .focus-time')?.textContent).toBe('5:00');
  });

  it('ends the session with another round only after the step was marked done', async () => {
    const step = sampleTask({ id: id(11), title: 'Outline', parentId: id(1) });
    view = stubbedView(
      { focusCurrent: () => awaiting, allTasks: () => [step], updateTask: () => Promise.reject(new Error('network')) },
      { endFocus: () => undefined },
    );
    await show();
    await click(byText(view.container, 'button', en.focusNextStep));
    await view.settle();
    expect(names(view.calls)).toContain('updateTask');
    expect(view.hubCalls).toEqual([]);
    expect(view.bar()).toBe(en.actionFailed);
  });
});
