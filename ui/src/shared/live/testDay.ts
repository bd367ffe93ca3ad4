// A day of live traffic for tests and benchmarks: one message a second, as a busy day brings them.
import type { AckAction, Level, LiveEvent, NowNext } from '../contract';
import { sampleNowNext, sampleReminder } from '../contract/testRecords';
import type { LiveAction } from './liveState';

export const DAY_START = Date.parse('2024-03-01T06:00:00.000Z');
export const SECONDS_PER_DAY = 86400;

const AT = '2024-03-01T06:00:00Z';
const levels: Level[] = ['normal', 'important', 'critical'];
const offers: AckAction[][] = [[], ['done', 'snooze'], ['on_my_way', 'cancel']];

export const testUlid = (n: number) => `01HV${String(n).padStart(22, '0')}`;

const event = (e: Omit<LiveEvent, 'at'>): LiveAction => ({ kind: 'event', event: { ...e, at: AT } as LiveEvent });

function snapshot(second: number, openId: string | null): NowNext {
  return sampleNowNext({
    reason: `second ${second}`,
    mode: openId ? 'important' : 'normal',
    openReminder: openId ? { id: openId, level: 'important', step: 1, message: 'Call the bank' } : null,
  });
}

/**
 * The message of second `s`: a reminder fires every five minutes, escalates a minute later and
 * is settled two minutes after firing, by the server or by an acknowledgement here; snapshots,
 * entity changes, focus sessions and an hourly reconnect in between; focus ticks otherwise.
 * Every `day` brings the same messages about other reminders, tasks and sessions: no id of one
 * day is seen on another.
 */
export function dayMessage(s: number, day = 0): LiveAction {
  const ids = day * 1_000_000;
  const id = (n: number) => testUlid(ids + n);
  const n = Math.floor(s / 300);
  const reminderId = id(1000 + n);
  const sinceFire = s % 300;
  if (s % 3600 === 1800) return { kind: 'disconnected' };
  if (s % 3600 === 1801) return { kind: 'connected' };
  if (sinceFire === 0) {
    const reminder = sampleReminder({ id: reminderId, level: levels[n % 3], step: n % 3, message: 'Call the bank' });
    return event({ type: 'reminder.fired', payload: { reminder, actions: offers[n % 3] ?? [] } });
  }
  if (sinceFire === 60) {
    const reminder = sampleReminder({ id: reminderId, message: 'Call the bank' });
    return event({ type: 'reminder.escalated', payload: { reminderId, step: 2, level: 'important', reminder } });
  }
  if (sinceFire === 120) {
    return n % 2 === 0
      ? { kind: 'acked', reminderId }
      : event({ type: 'reminder.resolved', payload: { reminderId, action: 'done', channel: 'telegram' } });
  }
  if (s % 60 === 30) return event({ type: 'now_next.updated', payload: snapshot(s, sinceFire < 120 ? reminderId : null) });
  if (s % 90 === 45) return event({ type: 'entity.changed', payload: { type: 'task', id: id(s), op: 'update' } });
  if (s % 1500 === 700) return event({ type: 'focus.ended', payload: { sessionId: id(s), taskId: null, title: 'Write' } });
  return event({ type: 'focus.tick', payload: { sessionId: id(7), remainingSec: 600 - (s % 600) } });
}
