import { afterEach, describe, expect, it } from 'vitest';
import type { Reminder, Task } from '../../../shared/contract';
import { sampleReminder, sampleTask } from '../../../shared/contract/testRecords';
import { selectLocale } from '../../../shared/i18n';
import { pinTimeZone } from '../../testing/zone';
import { agendaRows, rowReminders, sortAgendaRows, type AgendaRow } from './agendaRows';
import { flattenTree, groupRowsByArea, groupRowsByTime, parentIds, sortRowsWithReminders } from './rowGroups';
import { isActiveReminder, isFiredReminder, sortTasks, taskTime } from './tasks';

afterEach(() => selectLocale('he'));

const task = (id: string, over: Partial<Task> = {}) => sampleTask({ id, title: id, ...over });
const reminder = (id: string, over: Partial<Reminder> = {}) => sampleReminder({ id, targetId: null, targetType: 'free', state: 'pending', ...over });
const ids = (rows: readonly AgendaRow[]) => rows.map((r) => r.id);

describe('taskTime and sortTasks', () => {
  it.each([
    [{ scheduledAt: '2026-03-05T09:00:00Z', dueAt: '2026-03-06T09:00:00Z' }, '2026-03-05T09:00:00Z'],
    [{ scheduledAt: null, dueAt: '2026-03-06T09:00:00Z' }, '2026-03-06T09:00:00Z'],
    [{ scheduledAt: null, dueAt: null }, null],
  ])('taskTime(%o) = %s', (fields, time) => {
    expect(taskTime(fields)).toBe(time);
  });

  it('puts timed tasks first by instant, then untimed ones newest first, equal ones in input order', () => {
    const tasks = [
      task('untimed-old', { createdAt: '2026-03-01T00:00:00Z' }),
      task('late', { dueAt: '2026-03-05T12:00:00Z' }),
      task('early-by-offset', { scheduledAt: '2026-03-05T13:00:00+03:00' }),
      task('untimed-new', { createdAt: '2026-03-04T00:00:00Z' }),
      task('late-twin', { dueAt: '2026-03-05T12:00:00Z' }),
    ];
    expect(sortTasks(tasks).map((t) => t.id)).toEqual(['early-by-offset', 'late', 'late-twin', 'untimed-new', 'untimed-old']);
  });
});

describe('reminder states', () => {
  it.each([
    ['pending', true, false],
    ['sent', true, true],
    ['escalating', true, true],
    ['acked', false, false],
    ['expired', false, false],
    ['cancelled', false, false],
  ] as const)('%s: active %s, fired %s', (state, active, fired) => {
    expect(isActiveReminder({ state })).toBe(active);
    expect(isFiredReminder({ state })).toBe(fired);
  });
});

describe('agendaRows', () => {
  it('gives an untimed task the time of its earliest active reminder', () => {
    const rows = agendaRows(
      [task('t')],
      [
        reminder('late', { targetType: 'task', targetId: 't', fireAt: '2026-03-05T12:00:00Z' }),
        reminder('early', { targetType: 'task', targetId: 't', fireAt: '2026-03-05T09:00:00Z', state: 'sent' }),
      ],
    );
    expect(rows).toHaveLength(1);
    const row = rows[0]!;
    expect(row.time).toBe('2026-03-05T09:00:00Z');
    expect(rowReminders(row).map((r) => r.id)).toEqual(['early', 'late']);
  });

  it('makes a row of its own for a reminder of a task not listed and for a free reminder', () => {
    const rows = agendaRows([task('t')], [reminder('other', { targetType: 'task', targetId: 'missing' }), reminder('free')]);
    expect(rows.map((r) => `${r.kind}:${r.id}`).sort()).toEqual(['reminder:free', 'reminder:other', 'task:t']);
  });

  it('leaves out reminders that are no longer active', () => {
    const rows = agendaRows([task('t')], [reminder('done', { targetType: 'task', targetId: 't', state: 'acked' }), reminder('gone', { state: 'expired' })]);
    expect(ids(rows)).toEqual(['t']);
    expect(rowReminders(rows[0]!)).toEqual([]);
  });

  it('keeps the task’s own time over its reminder’s', () => {
    const rows = agendaRows([task('t', { dueAt: '2026-03-06T09:00:00Z' })], [reminder('r', { targetType: 'task', targetId: 't' })]);
    expect(rows[0]!.time).toBe('2026-03-06T09:00:00Z');
  });

  it('sorts the rows: timed first, then untimed by creation, newest first', () => {
    const rows = agendaRows(
      [task('untimed-old', { createdAt: '2026-03-01T00:00:00Z' }), task('timed', { dueAt: '2026-03-07T00:00:00Z' })],
      [reminder('free', { fireAt: '2026-03-06T00:00:00Z', createdAt: '2026-02-01T00:00:00Z' })],
    );
    expect(ids(rows)).toEqual(['free', 'timed', 'untimed-old']);
    const untimed = sortAgendaRows([
      { kind: 'reminder', id: 'r', reminder: reminder('r', { createdAt: '2026-03-02T00:00:00Z' }), time: null },
      { kind: 'task', id: 't', task: task('t', { createdAt: '2026-03-03T00:00:00Z' }), reminders: [], time: null },
    ]);
    expect(ids(untimed)).toEqual(['t', 'r']);
  });
});

const rowOf = (t: Task, time: string | null = taskTime(t)): AgendaRow => ({ kind: 'task', id: t.id, task: t, reminders: [], time });

describe('flattenTree', () => {
  it('puts each step under its parent, steps in creation order', () => {
    const rows = [
      rowOf(task('b1', { parentId: 'b', createdAt: '2026-03-02T00:00:00Z' })),
      rowOf(task('a')),
      rowOf(task('b')),
      rowOf(task('b0', { parentId: 'b', createdAt: '2026-03-01T00:00:00Z' })),
      rowOf(task('b0x', { parentId: 'b0' })),
      rowOf(task('orphan', { parentId: 'not-listed' })),
    ];
    expect(ids(flattenTree(rows))).toEqual(['a', 'b', 'b0', 'b0x', 'b1', 'orphan']);
  });

  it('shows a chain of seven to the top and five levels below it', () => {
    const chain = Array.from({ length: 7 }, (_, i) => rowOf(task(`c${i}`, { parentId: i === 0 ? null : `c${i - 1}` })));
    expect(ids(flattenTree(chain.reverse()))).toEqual(['c0', 'c1', 'c2', 'c3', 'c4', 'c5']);
  });

  it('leaves out tasks that name each other as parent', () => {
    const rows = [rowOf(task('x', { parentId: 'y' })), rowOf(task('y', { parentId: 'x' })), rowOf(task('self', { parentId: 'self' })), rowOf(task('top'))];
    expect(ids(flattenTree(rows))).toEqual(['top']);
  });
});

describe('groupRowsByTime in New York on the day the clocks go forward', () => {
  pinTimeZone('America/New_York');
  const now = new Date('2026-03-08T10:00:00-04:00');

  it.each([
    ['overdue', '2026-03-01T09:00:00-05:00', 'now'],
    ['within the hour', '2026-03-08T11:00:00-04:00', 'now'],
    ['just over the hour', '2026-03-08T11:00:01-04:00', 'today'],
    ['before midnight', '2026-03-08T23:59:00-04:00', 'today'],
    ['at midnight', '2026-03-09T00:00:00-04:00', 'week'],
    ['the sixth day after', '2026-03-14T23:59:00-04:00', 'week'],
    ['the seventh day after', '2026-03-15T00:00:00-04:00', 'later'],
    ['no time', null, 'later'],
  ])('a row %s falls in %s', (_case, time, key) => {
    const groups = groupRowsByTime([rowOf(task('t'), time)], now);
    expect(groups.map((g) => g.key)).toEqual([key]);
  });

  it('keeps a step under its parent in the parent’s group, and labels the groups', () => {
    selectLocale('en');
    const rows = [
      rowOf(task('parent', { dueAt: '2026-03-08T18:00:00-04:00' })),
      rowOf(task('step', { parentId: 'parent', dueAt: '2026-04-20T09:00:00-04:00' })),
      rowOf(task('later', { dueAt: '2026-04-01T09:00:00-04:00' })),
    ];
    expect(groupRowsByTime(rows, now).map((g) => [g.key, g.label, ids(g.rows)])).toEqual([
      ['today', 'Today', ['parent', 'step']],
      ['later', 'Later', ['later']],
    ]);
  });
});

describe('groupRowsByArea', () => {
  it('gives one group for rows of one area', () => {
    selectLocale('en');
    const groups = groupRowsByArea([rowOf(task('a', { area: 'health' })), rowOf(task('b', { area: 'health' }))]);
    expect(groups.map((g) => [g.key, g.label, ids(g.rows)])).toEqual([['health', 'Health', ['a', 'b']]]);
  });

  it('puts lone reminders first, then the areas in vocabulary order', () => {
    selectLocale('en');
    const rows: AgendaRow[] = [
      rowOf(task('social', { area: 'social' })),
      { kind: 'reminder', id: 'r', reminder: reminder('r'), time: null },
      rowOf(task('job', { area: 'job' })),
    ];
    expect(groupRowsByArea(rows).map((g) => [g.key, g.label])).toEqual([
      ['reminders', 'Reminders without a task'],
      ['job', 'Work'],
      ['social', 'Social'],
    ]);
  });
});

describe('parentIds and sortRowsWithReminders', () => {
  it('names every parent a task row points to, listed or not', () => {
    const rows = [rowOf(task('a', { parentId: 'p' })), rowOf(task('b', { parentId: 'missing' })), rowOf(task('p'))];
    expect([...parentIds(rows)].sort()).toEqual(['missing', 'p']);
  });

  it('keeps the rows with reminders, by their first reminder', () => {
    const withReminder = (id: string, fireAt: string): AgendaRow => ({
      kind: 'task',
      id,
      task: task(id),
      reminders: [reminder(`${id}-r`, { fireAt })],
      time: null,
    });
    const rows: AgendaRow[] = [
      withReminder('late', '2026-03-05T12:00:00Z'),
      rowOf(task('none')),
      { kind: 'reminder', id: 'lone', reminder: reminder('lone', { fireAt: '2026-03-05T13:00:00+03:00' }), time: null },
      withReminder('early', '2026-03-05T11:00:00Z'),
    ];
    expect(ids(sortRowsWithReminders(rows))).toEqual(['lone', 'early', 'late']);
  });
});
