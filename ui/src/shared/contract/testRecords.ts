// Valid sample answers for tests and benchmarks.
import type { AgendaItem, Note, NowItem, NowNext, Reminder, Task } from './records';

export const ID = {
  user: '01HV0000000000000000000001',
  task: '01HV0000000000000000000002',
  reminder: '01HV0000000000000000000003',
  session: '01HV0000000000000000000004',
  device: '01HV0000000000000000000005',
} as const;

export const AT = '2024-03-01T10:00:00Z';

export function sampleTask(over: Partial<Task> = {}): Task {
  return {
    id: ID.task,
    title: 'Pay rent',
    notes: null,
    status: 'todo',
    area: 'admin',
    priority: 2,
    energy: 'medium',
    estimateMin: 15,
    activationCost: null,
    dueAt: null,
    scheduledAt: null,
    snoozedUntil: null,
    parentId: null,
    projectId: null,
    rrule: null,
    snoozeCount: 0,
    completedAt: null,
    createdAt: AT,
    updatedAt: AT,
    ...over,
  };
}

export function sampleReminder(over: Partial<Reminder> = {}): Reminder {
  return {
    id: ID.reminder,
    targetType: 'task',
    targetId: ID.task,
    message: 'Pay rent',
    level: 'normal',
    call: 'auto',
    fireAt: AT,
    state: 'sent',
    step: 0,
    nextStepAt: null,
    ackedAt: null,
    ackAction: null,
    createdAt: AT,
    ...over,
  };
}

export function sampleNowItem(over: Partial<NowItem> = {}): NowItem {
  return {
    kind: 'task',
    id: ID.task,
    title: 'Pay rent',
    startsAt: AT,
    leaveAt: null,
    estimateMin: 15,
    ...over,
  };
}

export function sampleNowNext(over: Partial<NowNext> = {}): NowNext {
  return {
    now: sampleNowItem(),
    next: sampleNowItem({ kind: 'event', title: 'Dentist', leaveAt: '2024-03-01T10:40:00+02:00' }),
    focus: { sessionId: ID.session, plannedEndAt: '2024-03-01T10:25:00Z', remainingSec: 600 },
    openReminder: { id: ID.reminder, level: 'important', step: 1, message: 'Pay rent' },
    mode: 'focus',
    reason: 'focus running',
    computedAt: AT,
    ...over,
  };
}

/** A task of the day's agenda, due at 11:00 UTC on 2 March 2026. */
export function sampleAgendaTask(over: Partial<AgendaItem> = {}): AgendaItem {
  return {
    kind: 'task',
    id: ID.task,
    title: 'Pay rent',
    at: '2026-03-02T11:00:00Z',
    timing: 'due',
    endsAt: null,
    allDay: false,
    rolledOver: false,
    importance: null,
    reminders: [],
    ...over,
  };
}

export function sampleNote(over: Partial<Note> = {}): Note {
  return {
    id: ID.task,
    title: 'Pay rent',
    body: 'By Friday',
    tags: [],
    source: 'manual',
    projectId: null,
    taskId: null,
    private: false,
    archived: false,
    createdAt: AT,
    updatedAt: AT,
    ...over,
  };
}
