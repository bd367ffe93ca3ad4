// The derived views of an account's day: the now/next snapshot and the agenda.
import type { AgendaItem, Level, NowItem, NowNext, Task } from '../../ui/src/shared/contract';
import { iso, isOpen, type Account } from './account';

const APPROACHING_MS = 15 * 60000;

const taskTime = (task: Task) => task.scheduledAt ?? task.dueAt;

function activeTasks(account: Account): Task[] {
  return [...account.tasks.values()].filter((t) => t.status === 'todo' || t.status === 'doing' || t.status === 'inbox');
}

function taskItem(task: Task): NowItem {
  return {
    kind: 'task',
    id: task.id,
    title: task.title,
    startsAt: taskTime(task),
    leaveAt: null,
    estimateMin: task.estimateMin,
    suggestBreakdown: (task.estimateMin ?? 0) >= 60,
  };
}

function byTime<T>(items: T[], at: (item: T) => string | null): T[] {
  return [...items].sort((a, b) => (at(a) ?? '9999').localeCompare(at(b) ?? '9999'));
}

export function computeNowNext(account: Account, now: number): NowNext {
  const session = account.focus.session;
  const tasks = byTime(activeTasks(account), taskTime);
  const focusTask = session?.taskId ? account.tasks.get(session.taskId) : undefined;
  const doing = tasks.find((t) => t.status === 'doing');
  const due = tasks.find((t) => (taskTime(t) ?? '') <= iso(now));
  const current = focusTask ?? doing ?? due ?? tasks[0];
  const nowItem = current ? taskItem(current) : null;

  const upcomingEvent = byTime(
    account.events.filter((e) => e.startsAt > iso(now)),
    (e) => e.startsAt,
  )[0];
  const upcomingTask = tasks.find((t) => t !== current && (taskTime(t) ?? '') > iso(now));
  let next: NowItem | null = null;
  if (upcomingEvent && (!upcomingTask || upcomingEvent.startsAt <= (taskTime(upcomingTask) ?? ''))) {
    const leave = Date.parse(upcomingEvent.startsAt) - upcomingEvent.prepMinutes * 60000;
    next = {
      kind: 'event',
      id: upcomingEvent.id,
      title: upcomingEvent.title,
      startsAt: upcomingEvent.startsAt,
      leaveAt: upcomingEvent.prepMinutes > 0 ? iso(leave) : null,
      estimateMin: Math.round((Date.parse(upcomingEvent.endsAt) - Date.parse(upcomingEvent.startsAt)) / 60000),
    };
  } else if (upcomingTask) {
    next = taskItem(upcomingTask);
  }

  const open = byTime(
    [...account.reminders.values()].filter((r) => isOpen(r) && r.state !== 'pending'),
    (r) => r.fireAt,
  );
  const loudest = open.sort((a, b) => levelRank(b.level) - levelRank(a.level))[0];
  const openReminder = loudest ? { id: loudest.id, level: loudest.level, step: loudest.step, message: loudest.message } : null;

  const focus = session && !session.endedAt
    ? {
        sessionId: session.id,
        plannedEndAt: session.plannedEndAt,
        remainingSec: Math.round((Date.parse(session.plannedEndAt) - now) / 1000),
      }
    : null;

  let mode: NowNext['mode'] = 'normal';
  let reason = current ? 'next task in line' : 'nothing planned';
  if (openReminder?.level === 'critical') [mode, reason] = ['critical', 'critical reminder open'];
  else if (openReminder?.level === 'important') [mode, reason] = ['important', 'important reminder open'];
  else if (focus) [mode, reason] = ['focus', 'focus session running'];
  else if (next?.startsAt && Date.parse(next.leaveAt ?? next.startsAt) - now <= APPROACHING_MS)
    [mode, reason] = ['approaching', 'next item starts soon'];

  return { now: nowItem, next, focus, openReminder, mode, reason, computedAt: iso(now) };
}

function levelRank(level: Level): number {
  return level === 'critical' ? 2 : level === 'important' ? 1 : 0;
}

export function computeAgenda(account: Account, from: number, to: number, now: number): AgendaItem[] {
  const inRange = (at: string | null) => at !== null && Date.parse(at) >= from && Date.parse(at) < to;
  const items: AgendaItem[] = [];
  for (const event of account.events) {
    if (!inRange(event.startsAt)) continue;
    items.push({
      kind: 'event',
      id: event.id,
      title: event.title,
      at: event.startsAt,
      timing: 'starts',
      endsAt: event.endsAt,
      allDay: event.allDay,
      rolledOver: false,
      importance: event.importance,
      reminders: [],
    });
  }
  for (const task of activeTasks(account)) {
    const at = taskTime(task);
    // Overdue tasks roll over into today's agenda.
    const rolledOver = at !== null && Date.parse(at) < from && from <= now;
    if (!inRange(at) && !rolledOver) continue;
    const reminders = [...account.reminders.values()]
      .filter((r) => r.targetId === task.id && isOpen(r))
      .map((r) => ({ id: r.id, fireAt: r.fireAt, level: r.level, state: r.state }));
    items.push({
      kind: 'task',
      id: task.id,
      title: task.title,
      at: rolledOver ? iso(from) : at!,
      timing: task.scheduledAt ? 'scheduled' : 'due',
      endsAt: null,
      allDay: false,
      rolledOver,
      importance: task.priority === 1 ? 'important' : null,
      reminders,
    });
  }
  for (const reminder of account.reminders.values()) {
    if (reminder.targetType !== 'free' || !isOpen(reminder) || !inRange(reminder.fireAt)) continue;
    items.push({
      kind: 'reminder',
      id: reminder.id,
      title: reminder.message,
      at: reminder.fireAt,
      timing: 'fires',
      endsAt: null,
      allDay: false,
      rolledOver: false,
      importance: reminder.level,
      reminders: [],
    });
  }
  return byTime(items, (i) => i.at);
}
