// @vitest-environment happy-dom
// A widget's action is sent once per intent, and what a widget shows after it comes from the server.
import { render, type ComponentChildren } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AgendaItem } from '../../shared/contract';
import { sampleNowItem, sampleReminder } from '../../shared/contract/testRecords';
import { selectLocale } from '../../shared/i18n';
import { loadRetryFirstMs, ReloadWatch, ReloadWatchContext, shownWaitMaxMs } from '../../surfaces/kit';
import { pinTimeZone } from '../../surfaces/testing/zone';
import { CaptureForm } from './CaptureForm';
import { FocusWidget } from './FocusWidget';
import { ReminderWidget } from './ReminderWidget';
import { hubState, NOW, recordingApi, recordingHub, snapshot } from './testing';
import { TodayWidget } from './TodayWidget';

pinTimeZone('UTC');
let root: HTMLElement;
beforeEach(() => {
  root = document.createElement('div');
  document.body.appendChild(root);
  selectLocale('en');
});
afterEach(() => {
  render(null, root);
  root.remove();
  selectLocale('he');
});

const flush = () => act(async () => undefined);
const turn = () => act(() => new Promise<void>((done) => setTimeout(done, 0)));
/** Lets answers, timers and the engine's after-paint effects run until `done` holds or time runs out. */
async function until(done: () => boolean, ms = 2000): Promise<boolean> {
  for (const end = Date.now() + ms; !done() && Date.now() < end; ) {
    await act(() => new Promise<void>((resolve) => setTimeout(resolve, 10)));
  }
  return done();
}
const show = (widget: ComponentChildren) =>
  act(() => render(<ReloadWatchContext.Provider value={new ReloadWatch()}>{widget}</ReloadWatchContext.Provider>, root));
const button = (text: string) => [...root.querySelectorAll<HTMLButtonElement>('.wbuttons button')].find((b) => b.textContent === text)!;

const session = { id: '01HV0000000000000000000SES', taskId: null, title: 'Report', startedAt: '2026-03-05T09:50:00Z', plannedEndAt: '2026-03-05T10:15:00Z', endedAt: null, outcome: null };
const running = hubState({}, { nowNext: snapshot({ focus: { sessionId: session.id, plannedEndAt: session.plannedEndAt, remainingSec: 900 } }) });
const fired = sampleReminder({ id: 'r', state: 'sent', targetType: 'task', targetId: '01HV0000000000000000000TSK', fireAt: '2026-03-05T09:30:00Z' });

type Case = { action: string; method: string; widget: (hub: ReturnType<typeof recordingHub>['hub'], api: ReturnType<typeof recordingApi>['api']) => ComponentChildren; text: string };
const cases: Case[] = [
  {
    action: 'focus widget: a length',
    method: 'nowAction',
    widget: (hub, api) => <FocusWidget state={hubState({}, { nowNext: snapshot({ now: sampleNowItem({ estimateMin: null }) }) })} hub={hub} api={api} size="medium" now={NOW} />,
    text: '15 min',
  },
  { action: 'focus widget: done', method: 'endFocus', widget: (hub, api) => <FocusWidget state={running} hub={hub} api={api} size="medium" now={NOW} />, text: '✓ Done' },
  { action: 'focus widget: stop', method: 'nowAction', widget: (hub, api) => <FocusWidget state={running} hub={hub} api={api} size="medium" now={NOW} />, text: 'Stop' },
  { action: 'reminder widget: done', method: 'ack', widget: (hub, api) => <ReminderWidget state={hubState()} hub={hub} api={api} size="medium" now={NOW} />, text: 'Done' },
  { action: 'reminder widget: snooze', method: 'ack', widget: (hub, api) => <ReminderWidget state={hubState()} hub={hub} api={api} size="medium" now={NOW} />, text: '⏰ 15 min' },
];

describe('a widget action clicked twice while its answer is on its way', () => {
  it.each(cases)('is sent once: $action', async ({ method, widget, text }) => {
    let answer: () => void = () => undefined;
    const { hub, calls } = recordingHub((m) => (m === method ? new Promise<void>((done) => (answer = done)) : undefined));
    const { api } = recordingApi({ focusCurrent: async () => ({ session, awaitingOutcome: false }), reminders: async () => ({ items: [fired] }) });
    await show(widget(hub, api));
    await flush();
    await act(() => button(text).click());
    await act(() => button(text)?.click());
    expect(button(text)?.disabled).toBe(true);
    await act(async () => answer());
    await turn();
    expect(calls.filter((c) => c.method === method)).toHaveLength(1);
  });

  it('is sent once for the reminder widget’s Start, which asks the server itself', async () => {
    let answer: () => void = () => undefined;
    const { api, calls } = recordingApi({
      reminders: async () => ({ items: [fired] }),
      ack: () => new Promise((done) => (answer = () => done({}))),
      startFocus: async () => ({}),
    });
    await show(<ReminderWidget state={hubState()} hub={recordingHub().hub} api={api} size="medium" now={NOW} />);
    await flush();
    await act(() => button('Start').click());
    await act(() => button('Start').click());
    await act(async () => answer());
    await turn();
    expect(calls.filter((c) => c.method === 'ack' || c.method === 'startFocus').map((c) => c.method)).toEqual(['ack', 'startFocus']);
  });
});

describe('the capture field', () => {
  it('sends a text once for two Enters while the first send is on its way, and keeps what was typed meanwhile', async () => {
    let answer: () => void = () => undefined;
    const { hub, calls } = recordingHub((m) => (m === 'capture' ? new Promise((done) => (answer = () => done({ status: 'queued' }))) : undefined));
    await show(<CaptureForm hub={hub} multiline={false} placeholder="Note" />);
    const field = root.querySelector<HTMLInputElement>('input')!;
    const typeIn = (text: string) =>
      act(() => {
        field.value = text;
        field.dispatchEvent(new Event('input', { bubbles: true }));
      });
    const enter = () => act(() => void root.querySelector('form')!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true })));
    await typeIn('Buy milk');
    await enter();
    await enter();
    await typeIn('Call mum');
    await enter();
    await act(async () => answer());
    await turn();
    expect(calls.filter((c) => c.method === 'capture').map((c) => c.args[0])).toEqual(['Buy milk']);
    expect(field.value).toBe('Call mum');
  });
});

describe('the today widget', () => {
  const task: AgendaItem = { kind: 'task', id: 'task-1', title: 'Water the plants', at: '2026-03-05T11:00:00Z', timing: 'scheduled', endsAt: null, allDay: false, rolledOver: false, importance: null, reminders: [] };

  it('shows a task ticked done open and enabled again once the list brings it back open', async () => {
    const { api, calls } = recordingApi({ agenda: async () => ({ items: [task] }), updateTask: async () => ({}) });
    await show(<TodayWidget state={hubState()} hub={recordingHub().hub} api={api} size="compact" now={NOW} />);
    await flush();
    const box = () => root.querySelector<HTMLInputElement>('input[type=checkbox]')!;
    await act(async () => box().click());
    await flush();
    await turn();
    // The widget asked again after the change; the server still lists the task open (an undo, say).
    expect(calls.map((c) => c.method)).toEqual(['agenda', 'updateTask', 'agenda']);
    expect([box().checked, box().disabled]).toEqual([false, false]);
    await act(async () => box().click());
    expect(calls.filter((c) => c.method === 'updateTask')).toHaveLength(2);
  });
});

describe('a widget made anew twice within one frame', () => {
  it('lets its buttons come back after an action, though the one made in between never ran its effects', async () => {
    const { hub } = recordingHub();
    const { api } = recordingApi({ reminders: async () => ({ items: [fired] }) });
    const watch = new ReloadWatch();
    const widget = (key: string) => (
      <ReloadWatchContext.Provider value={watch}>
        <ReminderWidget key={key} state={hubState()} hub={hub} api={api} size="medium" now={NOW} />
      </ReloadWatchContext.Provider>
    );
    await act(() => render(widget('he'), root));
    // Two new sessions or languages in a row, each rendered at once, before the engine paints.
    render(widget('en'), root);
    render(widget('he'), root);
    expect(await until(() => button('Done') !== undefined)).toBe(true);
    await act(() => button('Done').click());
    expect(button('Done').disabled).toBe(true);
    expect(await until(() => !button('Done').disabled)).toBe(true);
  });
});

describe('a widget list whose load failed', () => {
  const item: AgendaItem = { kind: 'task', id: 'task-1', title: 'Pay rent', at: '2026-03-05T11:00:00Z', timing: 'scheduled', endsAt: null, allDay: false, rolledOver: false, importance: null, reminders: [] };
  /** Fails as an unreachable server does the first time, answers after. */
  const downOnce = (answer: unknown) => {
    let calls = 0;
    return () => (++calls === 1 ? Promise.reject(new Error('unreachable')) : Promise.resolve(answer));
  };
  it.each([
    ['today', () => ({ agenda: downOnce({ items: [item] }) }), TodayWidget],
    ['reminder', () => ({ reminders: downOnce({ items: [{ ...fired, message: 'Pay rent' }] }) }), ReminderWidget],
  ] as const)('is loaded again after a moment without any change: %s', async (_kind, answers, Widget) => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      const { api } = recordingApi(answers());
      await show(<Widget state={hubState()} hub={recordingHub().hub} api={api} size="medium" now={NOW} />);
      await flush();
      expect(root.textContent).not.toContain('Pay rent');
      await act(async () => void (await vi.advanceTimersByTimeAsync(loadRetryFirstMs)));
      await flush();
      expect(root.textContent).toContain('Pay rent');
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('a widget action whose list never comes back', () => {
  it('gives its buttons back after the longest wait for the screen', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      let loads = 0;
      // The first list answers; the one asked for after the action never does.
      const { api } = recordingApi({ reminders: () => (++loads === 1 ? Promise.resolve({ items: [fired] }) : new Promise(() => undefined)) });
      await show(<ReminderWidget state={hubState()} hub={recordingHub().hub} api={api} size="medium" now={NOW} />);
      await flush();
      await act(() => button('Done').click());
      await act(async () => void (await vi.advanceTimersByTimeAsync(shownWaitMaxMs - 1)));
      expect([loads, button('Done').disabled]).toEqual([2, true]);
      // The limit, then a few task turns for the checks of the waits on it.
      await act(async () => void (await vi.advanceTimersByTimeAsync(10)));
      expect(button('Done').disabled).toBe(false);
    } finally {
      vi.useRealTimers();
    }
  });
});
