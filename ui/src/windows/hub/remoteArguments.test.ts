import { describe, expect, it } from 'vitest';
import { check, NowActionRequest } from '../../shared/contract';
import { ID } from '../../shared/contract/testRecords';
import { nowActionRequest, remoteArguments } from './remoteArguments';

const refused = (value: unknown) => remoteArguments.nowAction([value]) === null;

describe('remote arguments', () => {
  // The hub checks the now action by hand; the server's record is the rule it must agree with.
  it.each<[string, unknown]>([
    ['an action alone', { action: 'done' }],
    ['every action', { action: 'stop_focus' }],
    ['a snooze with a preset', { action: 'snooze', preset: 'tonight' }],
    ['a snooze of one minute', { action: 'snooze', minutes: 1 }],
    ['a snooze of a week', { action: 'snooze', minutes: 10080 }],
    ['a snooze over a week', { action: 'snooze', minutes: 10081 }],
    ['a snooze of no minutes', { action: 'snooze', minutes: 0 }],
    ['a snooze of part of a minute', { action: 'snooze', minutes: 1.5 }],
    ['minutes as text', { action: 'snooze', minutes: '5' }],
    ['an unknown preset', { action: 'snooze', preset: '2h' }],
    ['a null preset', { action: 'snooze', preset: null }],
    ['an unknown action', { action: 'explode' }],
    ['no action', { preset: 'short' }],
    ['a field the server does not know', { action: 'done', extra: true }],
    ['an array', [{ action: 'done' }]],
    ['null', null],
    ['text', 'done'],
  ])('agrees with the server record on %s', (_case, value) => {
    const record = check(NowActionRequest, value);
    expect(nowActionRequest(value)).toEqual(record.ok ? record.value : expect.anything());
    expect(refused(value)).toBe(!record.ok);
  });

  const SIGN_IN = `https://server.test ${ID.task}`;

  it.each<[keyof typeof remoteArguments, string, unknown[], unknown[] | null]>([
    ['capture', 'without a key', ['milk'], ['milk']],
    ['capture', 'with a null key', ['milk', null], ['milk', undefined]],
    ['capture', 'with a key', ['milk', 'key-12345'], ['milk', 'key-12345']],
    ['capture', 'with a sign-in', ['milk', null, SIGN_IN], ['milk', undefined, SIGN_IN]],
    ['capture', 'with a null sign-in', ['milk', 'key-12345', null], ['milk', 'key-12345', undefined]],
    ['capture', 'with a sign-in that is no text', ['milk', 'key-12345', 1], null],
    ['capture', 'with an empty sign-in name', ['milk', 'key-12345', ''], null],
    ['capture', 'with a sign-in of an earlier shape', ['milk', 'key-12345', { paired: true, serverUrl: 'https://server.test', deviceId: ID.task }], null],
    ['capture', 'with a fourth argument', ['milk', 'key-12345', SIGN_IN, 1], null],
    ['openMain', 'dropping an unknown field', [{ view: 'tasks', plan: true, from: 'x' }], [{ view: 'tasks', plan: true }]],
    ['openMain', 'with a null question', [{ view: 'coach', ask: null }], null],
    [
      'setBreakdownRequest',
      'dropping an unknown field',
      [{ taskId: ID.task, title: 'Report', at: 1 }],
      [{ taskId: ID.task, title: 'Report' }],
    ],
    ['setBreakdownRequest', 'with a lower-case id', [{ taskId: ID.task.toLowerCase(), title: 'Report' }], null],
    ['endFocus', 'with an id and an outcome', [ID.session, 'break'], [ID.session, 'break']],
    ['ack', 'without an action', [ID.reminder], null],
    ['setOpacity', 'with no number', [Number.NaN], null],
    ['setAppearance', 'with an array', [['dark']], null],
    ['setWidgets', 'with null', [null], null],
    ['getState', 'with an argument left empty', [undefined], null],
  ])('takes %s %s as %j', (method, _case, args, expected) => {
    expect(remoteArguments[method](args)).toEqual(expected);
  });
});
