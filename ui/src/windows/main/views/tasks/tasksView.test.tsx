// @vitest-environment happy-dom
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { applyLocale } from '../../../../shared/i18n';
import { byText, click, leave, press, type, typeHalf } from '../testing/dom';
import { serverForFile } from '../testing/fakeServerProcess';
import { startHarness, type Harness } from '../testing/viewHarness';
import { TasksView } from '.';

const TASK = '01HV00000000000000000000T1';
const NOW = new Date();

const server = serverForFile();
let h: Harness;

beforeAll(() => applyLocale('en'));
afterEach(() => h.close());

const minute = 60000;
const showTasksAt = (now: Date) => h.show((reloadKey) => <TasksView api={h.api} now={now} reloadKey={reloadKey} />);

async function showTasks(seed: Record<string, unknown>) {
  h = await startHarness(server(), seed);
  await showTasksAt(NOW);
}

const panel = () => h.container.querySelector<HTMLElement>('.task-panel');
const field = <T extends HTMLElement>(label: string) => {
  const span = byText(panel()!, '.panel-label', label);
  return span.parentElement!.querySelector<T>('input, textarea')!;
};
const patches = async () => (await h.changes()).filter((r) => r.operation === 'updateTask').map((r) => r.body);

describe('task panel', () => {
  it('keeps what the user is typing across a reload, while the other fields follow the task', async () => {
    await showTasks({ tasks: [{ id: TASK, title: 'Pay rent', notes: 'old notes' }] });
    await click(byText(h.container, '.row-title', 'Pay rent'));
    const notes = field<HTMLTextAreaElement>('Notes');
    await type(notes, 'call the bank first');

    // A change made elsewhere reloads the list while the user is still typing.
    await h.api.updateTask(TASK, { title: 'Pay the rent' });
    await h.reload();
    expect(field<HTMLInputElement>('Title').value).toBe('Pay the rent');
    expect(notes.value).toBe('call the bank first');

    await leave(notes);
    await h.settle();
    expect(await patches()).toEqual([{ title: 'Pay the rent' }, { notes: 'call the bank first' }]);
  });

  it('sends one request per field left, each with that field alone, and none for what it refuses', async () => {
    await showTasks({ tasks: [{ id: TASK, title: 'Pay rent', estimateMin: 15 }] });
    await click(byText(h.container, '.row-title', 'Pay rent'));

    const title = field<HTMLInputElement>('Title');
    await type(title, '  Pay rent today ');
    await press(title, 'Enter');
    // Enter, then away before the list has reloaded: the title goes once.
    await leave(title);
    await h.settle();
    const estimate = field<HTMLInputElement>('Estimate (min)');
    for (const refused of ['0', '601', '2.5', '15']) {
      await type(estimate, refused);
      await leave(estimate);
      expect(estimate.value).toBe('15');
    }
    await type(estimate, '');
    await leave(estimate);
    await h.settle();
    await click(byText(panel()!, '.segmented label', 'high'));
    await h.settle();

    expect(await patches()).toEqual([{ title: 'Pay rent today' }, { estimateMin: null }, { energy: 'high' }]);
    expect(field<HTMLInputElement>('Title').value).toBe('Pay rent today');
  });

  it('lists the task’s steps in creation order, finishes one when ticked, and offers no break-down', async () => {
    const step = (title: string, createdAt: string, id: string) => ({ id, title, parentId: TASK, createdAt });
    await showTasks({
      tasks: [
        { id: TASK, title: 'Pay rent' },
        step('Second step', '2026-03-02T10:00:00Z', '01HV00000000000000000000S2'),
        step('First step', '2026-03-01T10:00:00Z', '01HV00000000000000000000S1'),
      ],
    });
    const row = byText(h.container, '.row-title', 'Pay rent').closest('li')!;
    expect(row.querySelector('button[aria-label="Break into steps"]')).toBeNull();
    await click(byText(h.container, '.row-title', 'Pay rent'));
    expect([...panel()!.querySelectorAll('.panel-steps li')].map((li) => li.textContent)).toEqual(['First step', 'Second step']);
    expect(byText(panel()!, '.ai-actions button', '🎯 Focus on it')).toBeTruthy();
    expect([...panel()!.querySelectorAll('.ai-actions button')].some((b) => b.textContent?.includes('Break into steps'))).toBe(false);
    await click(panel()!.querySelector<HTMLInputElement>('.panel-steps input[type=checkbox]')!);
    await h.settle();
    expect((await h.changes()).map((r) => [r.path, r.body])).toEqual([['/api/v1/tasks/01HV00000000000000000000S1', { status: 'done' }]]);
  });

  it.each([
    ['estimate', 'Estimate (min)', '15'],
    ['scheduled time', 'Time', '2026-03-05T09:30'],
    ['due time', 'Due', '2026-03-06T18:00'],
  ])('sends nothing for a half-typed %s and shows the stored value again', async (_name, label, shown) => {
    const local = (text: string) => new Date(text).toISOString();
    await showTasks({ tasks: [{ id: TASK, title: 'Pay rent', estimateMin: 15, scheduledAt: local('2026-03-05T09:30'), dueAt: local('2026-03-06T18:00') }] });
    await click(byText(h.container, '.row-title', 'Pay rent'));
    const input = field<HTMLInputElement>(label);
    expect(input.value).toBe(shown);
    await typeHalf(input);
    await leave(input);
    await h.settle();
    expect(await patches()).toEqual([]);
    expect(input.value).toBe(shown);
  });

  it.each([
    ['closed with Escape', async () => press(document.body, 'Escape')],
    ['closed with its button', async () => click(panel()!.querySelector<HTMLElement>('button[aria-label="Close"]')!)],
    ['left for another view', async () => h.show(() => null)],
  ])('saves the field being typed in when the panel is %s', async (_how, close) => {
    await showTasks({ tasks: [{ id: TASK, title: 'Pay rent', estimateMin: 15 }] });
    await click(byText(h.container, '.row-title', 'Pay rent'));
    await type(field<HTMLTextAreaElement>('Notes'), 'call the bank first');
    await type(field<HTMLInputElement>('Estimate (min)'), '20');
    await close();
    await h.settle();
    expect(await patches()).toEqual([{ notes: 'call the bank first' }, { estimateMin: 20 }]);
  });

  it('shows a step’s estimate as a left-to-right chip', async () => {
    await showTasks({ tasks: [{ id: TASK, title: 'Pay rent' }, { id: '01HV00000000000000000000S1', title: 'Find the form', parentId: TASK, estimateMin: 10 }] });
    await click(byText(h.container, '.row-title', 'Pay rent'));
    const chip = panel()!.querySelector('.panel-steps .chip')!;
    expect(chip.className).toBe('chip ltr');
    expect(chip.textContent).toBe('10 min');
  });

  it('closes on Escape anywhere in the window', async () => {
    await showTasks({ tasks: [{ id: TASK, title: 'Pay rent' }] });
    await click(byText(h.container, '.row-title', 'Pay rent'));
    expect(document.activeElement?.id).toBe('task-panel-title');
    await press(document.body, 'Escape');
    expect(panel()).toBeNull();
  });
});

describe('task rows', () => {
  it('of a long list come a screenful first and the rest in the frames after, but whole on a reload', async () => {
    h = await startHarness(server(), { tasks: Array.from({ length: 130 }, (_, i) => ({ title: `Task ${i}` })) });
    const counts: number[] = [];
    const rows = () => h.container.querySelectorAll('.row-title').length;
    const observer = new MutationObserver(() => counts.push(rows()));
    observer.observe(h.container, { childList: true, subtree: true });
    await h.show((reloadKey) => <TasksView api={h.api} now={NOW} reloadKey={reloadKey} />);
    expect(counts.filter((n) => n > 0).filter((n, i, all) => all.indexOf(n) === i)).toEqual([30, 130]);
    counts.length = 0;
    await h.reload();
    observer.disconnect();
    expect(counts.every((n) => n === 130)).toBe(true);
  });

  it('leave an unreadable repeat rule without a tag and the rest of the list whole', async () => {
    await showTasks({
      tasks: [
        { title: 'Impossible', rrule: 'DTSTART;TZID=UTC:20251332T093000\nRRULE:FREQ=WEEKLY' },
        { title: 'Walk', rrule: 'DTSTART;TZID=Asia/Jerusalem:20260105T093000\nRRULE:FREQ=DAILY' },
        { title: 'Plain' },
      ],
    });
    const titles = [...h.container.querySelectorAll('.row-title')].map((el) => el.textContent);
    expect(titles.sort()).toEqual(['Impossible', 'Plain', 'Walk']);
    expect([...h.container.querySelectorAll('.tag')].map((el) => el.textContent)).toEqual(['🔁 every day 09:30']);
    expect(h.container.querySelectorAll('.actions')).toHaveLength(3);
    expect([...h.container.querySelectorAll('button')].filter((b) => b.textContent === 'Stop repeating')).toHaveLength(1);
  });

  it('in the editor keep the stored time when it is half-typed, and clear it when it is emptied', async () => {
    const scheduledAt = new Date('2026-03-05T09:30').toISOString();
    await showTasks({ tasks: [{ id: TASK, title: 'Pay rent', scheduledAt }] });
    const edit = async () => {
      const row = byText(h.container, '.row-title', 'Pay rent').closest('li')!;
      await click(byText(row, 'button', 'Edit'));
      return h.container.querySelector<HTMLInputElement>('.editor input[type=datetime-local]')!;
    };
    const save = () => click(byText(h.container, '.editor button', 'Save'));
    let time = await edit();
    await typeHalf(time);
    await save();
    await h.settle();
    expect(await patches()).toEqual([]);
    expect(time.value).toBe('2026-03-05T09:30');
    // Nothing changed now: nothing is sent, and the row returns.
    await save();
    await h.settle();
    time = await edit();
    await type(time, '');
    await save();
    await h.settle();
    expect(await patches()).toEqual([{ scheduledAt: null }]);
  });

  it.each([
    ['the clock carries it into the next hour', async () => showTasksAt(new Date(NOW.getTime() + 40 * minute))],
    ['a reload moves its task', async () => {
      await h.api.updateTask(TASK, { scheduledAt: new Date(NOW.getTime() + 20 * minute).toISOString() });
      await h.reload();
    }],
    ['the view is left and shown again', async () => {
      await h.show(() => null);
      await showTasksAt(NOW);
    }],
  ])('keep an open editor and what is typed in it when %s', async (how, move) => {
    const scheduledAt = new Date(NOW.getTime() + 90 * minute).toISOString();
    h = await startHarness(server(), { tasks: [{ id: TASK, title: 'Pay rent', scheduledAt }] });
    await showTasksAt(NOW);
    const groupOf = () => h.container.querySelector('.row.editing, .row.item')?.closest('.group')?.querySelector('h2')?.textContent;
    const before = groupOf();
    await click(byText(h.container, '.row button', 'Edit'));
    await type(h.container.querySelector<HTMLInputElement>('.editor input[type=text]')!, 'Pay the rent today');
    await type(h.container.querySelector<HTMLInputElement>('.editor input[type=datetime-local]')!, '2026-03-05T09:30');
    await move();
    if (how !== 'the view is left and shown again') expect(groupOf()).not.toBe(before);
    expect(h.container.querySelector<HTMLInputElement>('.editor input[type=text]')?.value).toBe('Pay the rent today');
    expect(h.container.querySelector<HTMLInputElement>('.editor input[type=datetime-local]')?.value).toBe('2026-03-05T09:30');
    await click(byText(h.container, '.editor button', 'Save'));
    await h.settle();
    expect((await patches()).at(-1)).toEqual({ title: 'Pay the rent today', scheduledAt: new Date('2026-03-05T09:30').toISOString() });
    expect(h.container.querySelector('.editor')).toBeNull();
  });

  it('snooze the reminder that is calling for a task, not the task', async () => {
    const reminder = '01HV00000000000000000000R1';
    await showTasks({
      tasks: [{ id: TASK, title: 'Pay rent' }],
      reminders: [{ id: reminder, message: 'Rent!', targetType: 'task', targetId: TASK, state: 'sent' }],
    });
    const row = byText(h.container, '.row-title', 'Pay rent').closest('li')!;
    await click(row.querySelector<HTMLElement>('button[aria-label="Snooze"]')!);
    await click(byText(row, 'button', '1 hour'));
    await h.settle();
    expect((await h.changes()).map((r) => [r.path, r.body])).toEqual([[`/api/v1/reminders/${reminder}/ack`, { action: 'snooze', preset: '1h' }]]);
  });
});
