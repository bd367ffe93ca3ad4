import { describe, expect, it } from 'vitest';
import { parseLiveMessage } from './live';
import { ID, sampleNowNext, sampleReminder } from './testRecords';

const AT = '2024-03-01T10:00:00+02:00';
const msg = (type: string, payload: unknown, at: unknown = AT) => JSON.stringify({ type, payload, at });

describe('parseLiveMessage accepts the eight types', () => {
  it.each([
    ['now_next.updated', sampleNowNext()],
    ['reminder.fired', { reminder: sampleReminder(), actions: ['done', 'snooze'] }],
    ['reminder.escalated', { reminderId: ID.reminder, step: 2, level: 'critical', reminder: sampleReminder({ step: 2 }) }],
    ['reminder.resolved', { reminderId: ID.reminder, action: 'expired', channel: null }],
    ['reminder.resolved', { reminderId: ID.reminder, action: 'on_my_way', channel: 'telegram' }],
    ['focus.tick', { sessionId: ID.session, remainingSec: 0 }],
    ['focus.ended', { sessionId: ID.session, taskId: null, title: null }],
    ['entity.changed', { type: 'settings', id: 'me', op: 'update' }],
    ['system.notice', { level: 'warning', message: 'Server restarting' }],
  ])('%s', (type, payload) => {
    expect(parseLiveMessage(msg(type, payload))).toEqual({ type, payload, at: AT });
  });

  it('drops unknown payload fields and envelope fields', () => {
    const text = JSON.stringify({ type: 'focus.tick', payload: { sessionId: ID.session, remainingSec: 5, x: 1 }, at: AT, v: 2 });
    expect(parseLiveMessage(text)).toEqual({ type: 'focus.tick', payload: { sessionId: ID.session, remainingSec: 5 }, at: AT });
  });

  it('keeps a negative remaining time inside a snapshot', () => {
    const snapshot = sampleNowNext({ focus: { sessionId: ID.session, plannedEndAt: AT, remainingSec: -1 } });
    expect(parseLiveMessage(msg('now_next.updated', snapshot))?.payload).toEqual(snapshot);
  });
});

describe('parseLiveMessage drops', () => {
  it.each([
    ['text that is not JSON', 'hello'],
    ['JSON that is not an object', '[1,2]'],
    ['null', 'null'],
    ['an unknown type', msg('reminder.snoozed', {})],
    ['an inherited name as type', msg('toString', {})],
    ['__proto__ as type', msg('__proto__', {})],
    ['constructor as type', msg('constructor', {})],
    ['a type in other case', msg('FOCUS.TICK', { sessionId: ID.session, remainingSec: 1 })],
    ['a type that is not text', msg(7 as never, {})],
    ['an at without zone', msg('focus.tick', { sessionId: ID.session, remainingSec: 1 }, '2024-03-01T10:00:00')],
    ['a missing at', JSON.stringify({ type: 'focus.tick', payload: { sessionId: ID.session, remainingSec: 1 } })],
    ['an escalation at step 0', msg('reminder.escalated', { reminderId: ID.reminder, step: 0, level: 'normal', reminder: sampleReminder() })],
    ['a tick below zero', msg('focus.tick', { sessionId: ID.session, remainingSec: -1 })],
    ['a payload of the wrong shape', msg('system.notice', { level: 'error', message: 'x' })],
    ['a missing payload', JSON.stringify({ type: 'system.notice', at: AT })],
    ['an unknown resolution', msg('reminder.resolved', { reminderId: ID.reminder, action: 'ignored', channel: null })],
  ])('%s', (_, text) => {
    expect(parseLiveMessage(text)).toBeNull();
  });
});
