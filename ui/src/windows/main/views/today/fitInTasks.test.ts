import { describe, expect, it } from 'vitest';
import type { Task } from '../../../../shared/contract';
import { sampleTask } from '../../../../shared/contract/testRecords';
import { pinTimeZone } from '../testing/timeZone';
import { fitInTasks } from './fitInTasks';

pinTimeZone('Asia/Jerusalem');

// 27 March 2026 is the day Israel moves its clocks forward (02:00 becomes 03:00).
const now = new Date('2026-03-27T03:30:00+03:00');
let serial = 0;
const task = (title: string, over: Partial<Task> = {}): Task =>
  sampleTask({ id: `01HV00000000000000000000${String(++serial).padStart(2, '0')}`, title, ...over });
const titles = (tasks: Task[]) => tasks.map((t) => t.title);

describe('fitInTasks', () => {
  it.each([
    [
      'priority breaks a tie of due dates',
      [task('p2', { dueAt: '2026-03-28T09:00:00+03:00', priority: 2 }), task('p1', { dueAt: '2026-03-28T09:00:00+03:00', priority: 1 })],
      ['p1', 'p2'],
    ],
    [
      'due instants, not their texts, decide across the clock change',
      [task('later', { dueAt: '2026-03-27T01:30:00+02:00' }), task('earlier', { dueAt: '2026-03-26T23:15:00Z' })],
      ['earlier', 'later'],
    ],
    [
      'tasks without a due date come after every due one',
      [task('undated', { priority: 1 }), task('due next month', { dueAt: '2026-04-27T09:00:00Z', priority: 3 })],
      ['due next month', 'undated'],
    ],
    [
      'age decides last',
      [task('newer', { createdAt: '2026-03-20T10:00:00Z' }), task('older', { createdAt: '2026-03-01T10:00:00Z' })],
      ['older', 'newer'],
    ],
    ['a scheduled task is never offered', [task('scheduled', { scheduledAt: '2026-03-27T15:00:00+03:00' }), task('free')], ['free']],
    [
      'a parent of an open task is never offered, its step is',
      [task('parent', { id: '01HV0000000000000000000P01' }), task('step', { parentId: '01HV0000000000000000000P01' })],
      ['step'],
    ],
    [
      'a task snoozed past now waits; one whose snooze ended comes back',
      [task('snoozed', { snoozedUntil: '2026-03-28T09:00:00+03:00' }), task('woke', { snoozedUntil: '2026-03-27T03:30:00+03:00' })],
      ['woke'],
    ],
    [
      'only todo and doing tasks count',
      [task('inbox', { status: 'inbox' }), task('done', { status: 'done' }), task('doing', { status: 'doing' }), task('todo')],
      ['doing', 'todo'],
    ],
    [
      'a done step does not make its parent a parent',
      [task('parent', { id: '01HV0000000000000000000P02' }), task('done step', { parentId: '01HV0000000000000000000P02', status: 'done' })],
      ['parent'],
    ],
  ])('%s', (_case, tasks, expected) => {
    expect(titles(fitInTasks(tasks, now))).toEqual(expected);
  });

  it('offers six at most, the first six in order', () => {
    const tasks = Array.from({ length: 8 }, (_, i) => task(`t${i}`, { priority: i < 4 ? 3 : 1 }));
    expect(titles(fitInTasks(tasks, now))).toEqual(['t4', 't5', 't6', 't7', 't0', 't1']);
  });

  it('leaves its input as it was', () => {
    const tasks = [task('b', { priority: 3 }), task('a', { priority: 1 })];
    fitInTasks(tasks, now);
    expect(titles(tasks)).toEqual(['b', 'a']);
  });
});
