// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AgendaItem, FocusCurrent } from '../../../../shared/contract';
import { sampleAgendaTask, sampleNowItem, sampleNowNext } from '../../../../shared/contract/testRecords';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { formatTime } from '../../../../shared/time';
import { click } from '../testing/dom';
import { hubStateWith, stubbedView, type Stubbed } from '../testing/stubbedView';
import { HomeView } from './index';

const en = recordOf('en');
const id = (n: number) => `01HV${String(n).padStart(22, '0')}`;
const now = new Date('2026-03-02T10:00:00Z');
const task = sampleAgendaTask({ id: id(1), at: new Date(now.getTime() + 3600000).toISOString() });

let view: Stubbed;
beforeEach(() => {
  // The focus card's own clock stands still at the view's `now`.
  vi.useFakeTimers({ toFake: ['Date'], now });
  applyLocale('en');
});
afterEach(() => {
  view.unmount();
  applyLocale('he');
  vi.useRealTimers();
});

function answers(focus: FocusCurrent, update: () => unknown, items: AgendaItem[] = [task]) {
  return {
    agenda: () => ({ items }),
    me: () => ({ name: null }),
    focusCurrent: () => focus,
    allTasks: () => [],
    allNotes: () => [],
    quickCheckin: () => ({ mood: null, energy: null, at: null }),
    updateTask: update,
  };
}

const focusCard = () => view.container.querySelector('.focus-card')!;

describe('the home view', () => {
  it('unticks a task again when marking it done failed', async () => {
    view = stubbedView(answers({ session: null, awaitingOutcome: false }, () => Promise.reject(new Error('network'))));
    await view.show(({ api }) => <HomeView api={api} now={now} reloadKey={0} state={hubStateWith()} />);
    expect(view.container.querySelector('h1')?.textContent).not.toContain(',');
    const box = view.container.querySelector<HTMLInputElement>('.checklist input')!;
    await click(box);
    await view.settle();
    expect(view.calls.find((c) => c.name === 'updateTask')?.args).toEqual([id(1), { status: 'done' }]);
    expect(box.checked).toBe(false);
    expect(view.bar()).toBe(en.actionFailed);
  });

  it('tells a task carried over from an earlier day by that, not by the midnight it stands at', async () => {
    const midnight = new Date(2026, 2, 2).toISOString();
    const overdue = { ...task, id: id(2), title: 'Renew the permit', at: midnight, rolledOver: true };
    view = stubbedView(answers({ session: null, awaitingOutcome: false }, () => undefined, [overdue, task]));
    await view.show(({ api }) => <HomeView api={api} now={now} reloadKey={0} state={hubStateWith()} />);
    const whens = [...view.container.querySelectorAll('.checklist .check')].map((row) => row.querySelector('span:last-child')?.textContent);
    expect(whens).toEqual([en.rolledOver, formatTime(task.at)]);
  });

  it.each([
    ['an event now', sampleNowItem({ kind: 'event' }), true],
    ['nothing now', null, true],
    ['a task now', sampleNowItem({ kind: 'task' }), false],
  ])('offers a quick focus start only on a task: %s', async (_case, item, disabled) => {
    view = stubbedView(answers({ session: null, awaitingOutcome: false }, () => undefined));
    const state = hubStateWith({ nowNext: sampleNowNext({ now: item, focus: null }) });
    await view.show(({ api }) => <HomeView api={api} now={now} reloadKey={0} state={state} />);
    const start = focusCard().querySelector<HTMLButtonElement>('button.wide')!;
    expect(start.textContent).toBe(en.focusStart(25));
    expect(start.disabled).toBe(disabled);
  });

  it('shows a running session with its way to the focus view, also while its outcome is awaited', async () => {
    const session = {
      id: id(5),
      taskId: null,
      title: 'Write',
      startedAt: new Date(now.getTime() - 600000).toISOString(),
      plannedEndAt: new Date(now.getTime() + 900000).toISOString(),
      endedAt: null,
      outcome: null,
    };
    view = stubbedView(answers({ session, awaitingOutcome: true }, () => undefined));
    await view.show(({ api }) => <HomeView api={api} now={now} reloadKey={0} state={hubStateWith()} />);
    expect([...focusCard().querySelectorAll('button')].map((b) => b.textContent)).toEqual([en.focusCardOpen]);
    expect(focusCard().querySelector('.focus-card-time')?.textContent).toBe('15:00');
  });
});
