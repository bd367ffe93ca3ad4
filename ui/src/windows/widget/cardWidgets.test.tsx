// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ApiClient } from '../../shared/api';
import type { AgendaItem, FocusCurrent, Reminder } from '../../shared/contract';
import { sampleNowItem, sampleReminder } from '../../shared/contract/testRecords';
import type { HubState } from '../../shared/hub';
import { selectLocale } from '../../shared/i18n';
import { RpcError } from '../../shared/rpc';
import type { WidgetSize } from '../../shared/widgets';
import { pinTimeZone } from '../../surfaces/testing/zone';
import type { CardWidgetProps } from './cardProps';
import { CaptureForm } from './CaptureForm';
import { FocusWidget } from './FocusWidget';
import { runningSession } from './FocusWidget/runningSession';
import { ReminderWidget, shownReminder } from './ReminderWidget';
import { hubState, NOW, recordingApi, recordingHub, snapshot } from './testing';
import { TodayWidget } from './TodayWidget';
import { remainingToday } from './TodayWidget/todayItems';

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
const texts = (selector: string) => [...root.querySelectorAll(selector)].map((e) => e.textContent);
const click = (selector: string, text?: string) =>
  act(async () => {
    const all = [...root.querySelectorAll<HTMLElement>(selector)];
    (text === undefined ? all[0] : all.find((e) => e.textContent === text))!.click();
  });

function item(id: string, over: Partial<AgendaItem> = {}): AgendaItem {
  return { kind: 'task', id, title: id, at: '2026-03-05T12:00:00Z', timing: 'scheduled', endsAt: null, allDay: false, rolledOver: false, importance: null, reminders: [], ...over };
}

describe('the today widget', () => {
  const items = [
    item('all-day', { kind: 'event', allDay: true, at: '2026-03-05T00:00:00Z' }),
    item('ended', { kind: 'event', at: '2026-03-05T08:00:00Z', endsAt: '2026-03-05T09:59:59Z' }),
    item('running', { kind: 'event', at: '2026-03-05T09:00:00Z', endsAt: '2026-03-05T10:30:00Z' }),
    item('past', { at: '2026-03-05T09:59:00Z' }),
    item('at-now', { at: '2026-03-05T10:00:00Z' }),
    item('later', { kind: 'reminder', at: '2026-03-05T15:30:00Z' }),
    item('task-2', { at: '2026-03-05T16:00:00Z' }),
  ];

  it('keeps all-day items and those whose end, else time, is not yet past, in the server’s order', () => {
    expect(remainingToday(items, NOW).map((i) => i.id)).toEqual(['all-day', 'running', 'at-now', 'later', 'task-2']);
  });

  const showToday = (api: ApiClient | null, size: WidgetSize = 'compact', state: HubState = hubState()) =>
    act(() => render(<TodayWidget state={state} hub={recordingHub().hub} api={api} size={size} now={NOW} />, root));

  it('counts every remaining item and lists as many as the size allows', async () => {
    const { api, calls } = recordingApi({ agenda: async () => ({ items }) });
    await showToday(api, 'compact');
    await flush();
    expect(calls[0]).toEqual({ method: 'agenda', args: ['2026-03-05T00:00:00.000Z', '2026-03-06T00:00:00.000Z'] });
    expect(texts('.wmuted')).toEqual(['5 left today']);
    expect(texts('.wtext')).toEqual(['all-day', 'running']);
    expect(texts('.wtime')).toEqual(['', '09:00']);
    await showToday(api, 'expanded');
    expect(texts('.wtext')).toHaveLength(5);
  });

  it('unticks a task whose completion failed and says so', async () => {
    let fail: (e: unknown) => void = () => undefined;
    const { api, calls } = recordingApi({
      agenda: async () => ({ items: [item('task-1', { at: '2026-03-05T11:00:00Z' })] }),
      updateTask: () => new Promise((_resolve, reject) => (fail = reject)),
    });
    await showToday(api);
    await flush();
    const box = root.querySelector<HTMLInputElement>('input[type=checkbox]')!;
    await act(async () => box.click());
    expect(calls.at(-1)).toEqual({ method: 'updateTask', args: ['task-1', { status: 'done' }] });
    expect(box.checked).toBe(true);
    expect(box.disabled).toBe(true);
    await act(async () => fail(new Error('500')));
    expect(box.checked).toBe(false);
    expect(box.disabled).toBe(false);
    expect(texts('.wmuted')).toEqual(['1 left today', 'That didn’t work, trying again in a moment']);
  });

  it('keeps a completed task ticked until the list moves on', async () => {
    const { api } = recordingApi({ agenda: async () => ({ items: [item('task-1', { at: '2026-03-05T11:00:00Z' })] }), updateTask: async () => ({}) });
    await showToday(api);
    await flush();
    const box = root.querySelector<HTMLInputElement>('input[type=checkbox]')!;
    await act(async () => box.click());
    await flush();
    expect(box.checked).toBe(true);
    expect(texts('.wmuted')).toEqual(['1 left today']);
  });

  it('without a client ticks nothing and shows nothing of the account it showed before', async () => {
    const { api, calls } = recordingApi({ agenda: async () => ({ items }) });
    await showToday(api);
    await flush();
    await showToday(null, 'compact', hubState({ paired: false }));
    expect(texts('.wmuted')).toEqual(['Nothing left today ✓']);
    expect(texts('.wtext')).toEqual([]);
    expect(calls).toHaveLength(1);
  });
});

describe('the focus widget', () => {
  const session = { id: '01HV0000000000000000000SES', taskId: null, title: 'Report', startedAt: '2026-03-05T09:50:00Z', plannedEndAt: '2026-03-05T10:15:00Z', endedAt: null, outcome: null };
  const snapshotFocus = { sessionId: session.id, plannedEndAt: session.plannedEndAt, remainingSec: 900 };

  it.each([
    ['both say it runs', snapshotFocus, { session, awaitingOutcome: false }, true],
    ['the server reports it ended', snapshotFocus, { session: { ...session, endedAt: '2026-03-05T09:59:00Z' }, awaitingOutcome: true }, false],
    ['the snapshot has no focus', null, { session, awaitingOutcome: false }, false],
    ['nothing loaded yet', snapshotFocus, undefined, false],
    ['no session on the server', snapshotFocus, { session: null, awaitingOutcome: false }, false],
  ])('counts down only while %s', (_case, focus, loaded, running) => {
    expect(runningSession(focus, loaded as FocusCurrent | undefined) !== null).toBe(running);
  });

  const showFocus = (props: Partial<CardWidgetProps>) =>
    act(() => render(<FocusWidget state={hubState()} hub={recordingHub().hub} api={null} size="medium" now={NOW} {...props} />, root));

  it.each([
    [20, 'medium', ['20 min (estimate)', '15 min', '25 min', '45 min']],
    [20, 'compact', ['20 min (estimate)']],
    [25, 'medium', ['15 min', '25 min (estimate)', '45 min']],
    [25, 'compact', ['15 min']],
  ] as const)('offers for an estimate of %s at %s: %j', async (estimateMin, size, lengths) => {
    await showFocus({ size, state: hubState({}, { nowNext: snapshot({ now: sampleNowItem({ estimateMin }) }) }) });
    expect(texts('.wbuttons button')).toEqual(lengths);
    expect(root.querySelector('.wbuttons button')!.className).toBe('primary');
  });

  it('offers the three lengths, disabled, with no task to focus on', async () => {
    await showFocus({ state: hubState({ paired: false }) });
    expect(texts('.wtext')).toEqual(['Nothing to focus on yet']);
    expect([...root.querySelectorAll<HTMLButtonElement>('.wbuttons button')].map((b) => [b.textContent, b.disabled])).toEqual([
      ['15 min', true],
      ['25 min', true],
      ['45 min', true],
    ]);
  });

  it('shows the running session with its time left and ends it through the hub', async () => {
    const { hub, calls } = recordingHub();
    const { api } = recordingApi({ focusCurrent: async () => ({ session, awaitingOutcome: false }) });
    await showFocus({ hub, api, state: hubState({}, { nowNext: snapshot({ focus: snapshotFocus }) }) });
    await flush();
    expect(texts('.wtimer')).toEqual(['15:00']);
    expect(texts('.wtext')).toEqual(['Report']);
    await click('.wbuttons button', '✓ Done');
    expect(calls).toEqual([{ method: 'endFocus', args: [session.id, 'done'] }]);
  });

  it.each([
    ['conflict', [{ method: 'nowAction', args: [{ action: 'start_focus', minutes: 15 }] }, { method: 'openMain', args: [{ view: 'focus' }] }], []],
    ['network', [{ method: 'nowAction', args: [{ action: 'start_focus', minutes: 15 }] }], ['One step at a time.', 'That didn’t work, trying again in a moment']],
  ] as const)('after a failure with %s', async (code, hubCalls, lines) => {
    const { hub, calls } = recordingHub((method) => {
      if (method === 'nowAction') throw new RpcError(code);
    });
    await showFocus({ hub, state: hubState({}, { nowNext: snapshot({ now: sampleNowItem({ estimateMin: null }) }) }) });
    await click('.wbuttons button', '15 min');
    await flush();
    expect(calls).toEqual(hubCalls);
    expect(texts('.wmuted')).toEqual(lines.length ? lines : ['One step at a time.']);
  });
});

describe('the reminder widget', () => {
  const fired = (id: string, over: Partial<Reminder> = {}) => sampleReminder({ id, state: 'sent', targetType: 'free', targetId: null, ...over });

  it.each([
    ['only pending ones: none', [fired('p', { state: 'pending' })], undefined],
    ['a critical one before a newer normal one', [fired('normal', { fireAt: '2026-03-05T09:59:00Z' }), fired('critical', { level: 'critical', fireAt: '2026-03-05T08:00:00Z' })], 'critical'],
    ['the newest of equal rank', [fired('old', { fireAt: '2026-03-05T08:00:00Z' }), fired('new', { state: 'escalating', fireAt: '2026-03-05T09:00:00Z' })], 'new'],
  ])('picks %s', (_case, reminders, id) => {
    expect(shownReminder(reminders)?.id).toBe(id);
  });

  const showReminder = (props: Partial<CardWidgetProps>) =>
    act(() => render(<ReminderWidget state={hubState()} hub={recordingHub().hub} api={null} size="medium" now={NOW} {...props} />, root));

  it('offers Start only for a reminder of a task, and only with a client', async () => {
    const ofTask = fired('r', { targetType: 'task', targetId: '01HV0000000000000000000TSK', message: 'Call the bank', fireAt: '2026-03-05T09:30:00Z' });
    const { api, calls } = recordingApi({ reminders: async () => ({ items: [ofTask] }), ack: async () => ({}), startFocus: async () => ({}) });
    await showReminder({ api });
    await flush();
    expect(texts('.wreminder')).toEqual(['Call the bank']);
    expect(texts('.wmuted')).toEqual(['Today 09:30']);
    expect(texts('.wbuttons button')).toEqual(['Done', '⏰ 15 min', 'Start']);
    await click('.wbuttons button', 'Start');
    await flush();
    expect(calls.slice(1)).toEqual([
      { method: 'ack', args: ['r', { action: 'on_my_way' }] },
      { method: 'startFocus', args: [{ taskId: '01HV0000000000000000000TSK' }] },
    ]);
    const free = recordingApi({ reminders: async () => ({ items: [fired('f')] }) });
    render(null, root);
    await showReminder({ api: free.api });
    await flush();
    expect(texts('.wbuttons button')).toEqual(['Done', '⏰ 15 min']);
  });

  it('loads again when a reminder fires or is settled, not only when the change counter moves', async () => {
    const { api, calls } = recordingApi({ reminders: async () => ({ items: [] }) });
    const at = (knownActions: Record<string, ['done']>, changes = 0) => showReminder({ api, state: hubState({}, { knownActions, changes }) });
    await at({});
    await at({ r1: ['done'] });
    await at({ r1: ['done'] });
    await at({});
    await at({}, 1);
    expect(calls.map((c) => c.method)).toEqual(['reminders', 'reminders', 'reminders', 'reminders']);
  });

  it('says nothing waits when nothing has fired', async () => {
    const { api } = recordingApi({ reminders: async () => ({ items: [fired('p', { state: 'pending' })] }) });
    await showReminder({ api });
    await flush();
    expect(texts('.wmuted')).toEqual(['Nothing waiting ✓']);
  });
});

describe('the capture form', () => {
  const type = (text: string) =>
    act(() => {
      const field = root.querySelector<HTMLInputElement>('input, textarea')!;
      field.value = text;
      field.dispatchEvent(new Event('input', { bubbles: true }));
    });
  const submit = () => click('button[type=submit]');
  const field = () => root.querySelector<HTMLInputElement>('input, textarea')!.value;

  it('sends the trimmed text with one key while it is unchanged, keeps it when refused, and empties on queued', async () => {
    let refuse = true;
    const { hub, calls } = recordingHub(() => {
      if (refuse) throw new RpcError('error');
      return { status: 'queued' };
    });
    await act(() => render(<CaptureForm hub={hub} multiline={false} placeholder="What to remember?" />, root));
    expect(root.querySelector<HTMLButtonElement>('button[type=submit]')!.disabled).toBe(true);
    await type('  milk  ');
    await submit();
    await flush();
    expect(field()).toBe('  milk  ');
    expect(texts('.wstatus')).toEqual(['That didn’t work, trying again in a moment']);
    await submit();
    await flush();
    expect(calls[1]!.args).toEqual(calls[0]!.args);
    expect(calls[0]!.args[0]).toBe('milk');
    refuse = false;
    await type('milk and eggs');
    await submit();
    await flush();
    expect(calls[2]!.args[0]).toBe('milk and eggs');
    expect(calls[2]!.args[1]).not.toBe(calls[0]!.args[1]);
    expect(field()).toBe('');
    expect(texts('.wstatus')).toEqual(['Saved; it’ll be sent when the connection is back']);
  });

  it.each([
    ['one-line', false, { status: 'sent', reply: 'Added to your tasks' }],
    ['multi-line', true, { status: 'queued' }],
  ])('in its %s field keeps what was typed while the send was on its way', async (_kind, multiline, outcome) => {
    let answer: (value: unknown) => void = () => undefined;
    const { hub } = recordingHub(() => new Promise((resolve) => (answer = resolve)));
    await act(() => render(<CaptureForm hub={hub} multiline={multiline} placeholder="Dump" />, root));
    await type('milk');
    await submit();
    await type('milk and eggs');
    await act(async () => answer(outcome));
    await flush();
    expect(field()).toBe('milk and eggs');
  });

  it('shows the reply of a sent capture, and sends from a text area with Ctrl+Enter', async () => {
    const { hub, calls } = recordingHub(() => ({ status: 'sent', reply: 'Added to your tasks' }));
    await act(() => render(<CaptureForm hub={hub} multiline placeholder="Dump" />, root));
    await type('call mum');
    await act(async () => {
      root.querySelector('textarea')!.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true }));
    });
    await flush();
    expect(calls.map((c) => c.args[0])).toEqual(['call mum']);
    expect(field()).toBe('');
    expect(texts('.wstatus')).toEqual(['Added to your tasks']);
  });
});
