// What happens with time on the server: reminders fire and escalate, focus counts down, and a
// fresh snapshot goes out at least every 30 s so a healthy channel is never silent for long.
import { iso, type Account } from './account';
import { computeNowNext } from './day';
import type { LiveHub } from './live';

const SNAPSHOT_EVERY_MS = 30000;
const ESCALATE_AFTER_MS = { normal: null, important: 120000, critical: 60000 } as const;
const MAX_STEP = 3;
const ALERT_ACTIONS = ['done', 'snooze', 'on_my_way'] as const;

export type SchedulerState = { lastSnapshotAt: Map<string, number> };

export function newSchedulerState(): SchedulerState {
  return { lastSnapshotAt: new Map() };
}

function inQuietTime(account: Account, now: number): boolean {
  return account.quietUntil !== null && Date.parse(account.quietUntil) > now;
}

/** One step of the clock for one account. */
export function tick(account: Account, now: number, live: LiveHub, state: SchedulerState): void {
  const id = account.user.id;
  let changed = false;
  // A reminder the clock fires, escalates or lets expire is a changed record like any other.
  const updated: string[] = [];

  for (const reminder of account.reminders.values()) {
    if (reminder.state === 'pending' && Date.parse(reminder.fireAt) <= now) {
      if (reminder.level !== 'critical' && inQuietTime(account, now)) continue;
      const wait = ESCALATE_AFTER_MS[reminder.level];
      const fired = { ...reminder, state: 'sent' as const, nextStepAt: wait === null ? null : iso(now + wait) };
      account.reminders.set(fired.id, fired);
      live.sendTo(id, { type: 'reminder.fired', payload: { reminder: fired, actions: [...ALERT_ACTIONS] } });
      updated.push(fired.id);
      changed = true;
    } else if (
      (reminder.state === 'sent' || reminder.state === 'escalating') &&
      reminder.nextStepAt !== null &&
      Date.parse(reminder.nextStepAt) <= now
    ) {
      if (reminder.step >= MAX_STEP) {
        account.reminders.set(reminder.id, { ...reminder, state: 'expired', nextStepAt: null });
        live.sendTo(id, { type: 'reminder.resolved', payload: { reminderId: reminder.id, action: 'expired', channel: null } });
      } else {
        const wait = ESCALATE_AFTER_MS[reminder.level] ?? 60000;
        const step = reminder.step + 1;
        const escalated = { ...reminder, state: 'escalating' as const, step, nextStepAt: iso(now + wait) };
        account.reminders.set(escalated.id, escalated);
        live.sendTo(id, {
          type: 'reminder.escalated',
          payload: { reminderId: escalated.id, step, level: escalated.level, reminder: escalated },
        });
      }
      updated.push(reminder.id);
      changed = true;
    }
  }
  for (const reminderId of updated) live.sendTo(id, { type: 'entity.changed', payload: { type: 'reminder', id: reminderId, op: 'update' } });

  const session = account.focus.session;
  if (session && !account.focus.awaitingOutcome) {
    const remainingMs = Date.parse(session.plannedEndAt) - now;
    if (remainingMs <= 0) {
      account.focus = { session, awaitingOutcome: true };
      live.sendTo(id, { type: 'focus.ended', payload: { sessionId: session.id, taskId: session.taskId, title: session.title } });
      changed = true;
    } else {
      live.sendTo(id, { type: 'focus.tick', payload: { sessionId: session.id, remainingSec: Math.ceil(remainingMs / 1000) } });
    }
  }

  const last = state.lastSnapshotAt.get(id) ?? 0;
  if (changed || now - last >= SNAPSHOT_EVERY_MS) {
    live.sendTo(id, { type: 'now_next.updated', payload: computeNowNext(account, now) });
    state.lastSnapshotAt.set(id, now);
  }
}
