import { describe, expect, it } from 'vitest';
import type { AgendaItem, AgendaReminder } from '../../../../shared/contract';
import { sampleAgendaTask } from '../../../../shared/contract/testRecords';
import { reminderEntries, scheduleItems, todayTasks } from './agendaSlices';

const now = new Date('2026-03-02T10:00:00Z');
const min = (m: number) => new Date(now.getTime() + m * 60000).toISOString();
let n = 0;
const id = () => `01HV${String(++n).padStart(22, '0')}`;

function item(over: Partial<AgendaItem>): AgendaItem {
  return sampleAgendaTask({ id: id(), title: 'Item', at: min(0), ...over });
}
const reminder = (fireIn: number, level: AgendaReminder['level'] = 'normal'): AgendaReminder => ({
  id: id(),
  fireAt: min(fireIn),
  level,
  state: 'pending',
});

describe('the reminders card', () => {
  it('gives one entry per reminder of a task, under the task title', () => {
    const task = item({ title: 'Pay rent', reminders: [reminder(30), reminder(10, 'important'), reminder(60)] });
    expect(reminderEntries([task], now).map((e) => [e.title, e.at, e.level])).toEqual([
      ['Pay rent', min(10), 'important'],
      ['Pay rent', min(30), 'normal'],
      ['Pay rent', min(60), 'normal'],
    ]);
  });

  it('reads a reminder item by its own time and importance, normal when it has none', () => {
    const entries = reminderEntries(
      [item({ kind: 'reminder', title: 'Pills', at: min(5), importance: 'critical' }), item({ kind: 'reminder', title: 'Water', at: min(2) })],
      now,
    );
    expect(entries.map((e) => [e.title, e.level])).toEqual([
      ['Water', 'normal'],
      ['Pills', 'critical'],
    ]);
  });

  it('leaves out what fired earlier and keeps the four earliest', () => {
    const task = item({ reminders: [reminder(-60), reminder(50), reminder(40), reminder(30), reminder(20), reminder(0)] });
    expect(reminderEntries([task], now).map((e) => e.at)).toEqual([min(0), min(20), min(30), min(40)]);
  });
});

describe('the schedule card', () => {
  it('keeps timed items not yet over, by their end when they have one, first four', () => {
    const items = [
      item({ title: 'over', at: min(-60), endsAt: min(-1) }),
      item({ title: 'running', kind: 'event', at: min(-30), endsAt: min(30) }),
      item({ title: 'all day', allDay: true, at: min(60) }),
      item({ title: 'due earlier', at: min(-5) }),
      item({ title: 'a', at: min(10) }),
      item({ title: 'b', at: min(20) }),
      item({ title: 'c', at: min(30) }),
      item({ title: 'd', at: min(40) }),
    ];
    expect(scheduleItems(items, now).map((i) => i.title)).toEqual(['running', 'a', 'b', 'c']);
  });
});

describe('the today card', () => {
  it('lists the first six tasks in the server’s order', () => {
    const items = [item({ kind: 'event', title: 'meeting' }), ...'abcdefg'.split('').map((title) => item({ title }))];
    expect(todayTasks(items).map((i) => i.title)).toEqual(['a', 'b', 'c', 'd', 'e', 'f']);
  });
});
