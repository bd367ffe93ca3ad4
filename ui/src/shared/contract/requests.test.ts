import { describe, expect, it } from 'vitest';
import { check } from './check';
import {
  BreakdownStepsRequest,
  CaptureRequest,
  CheckinRequest,
  CreateTaskRequest,
  SignUpRequest,
  UpdateMeRequest,
  UpdateReminderRequest,
  UpdateSettingsRequest,
  UpdateTaskRequest,
} from './requests';

function messages(result: ReturnType<typeof check>): string[] {
  return result.ok ? [] : result.error.issues.map((i) => i.message);
}

describe('request bodies are closed', () => {
  it.each([
    ['CaptureRequest', CaptureRequest, { text: 'buy milk', channel: 'desktop', source: 'x' }],
    ['UpdateTaskRequest', UpdateTaskRequest, { title: 'x', color: 'red' }],
    ['BreakdownStepsRequest step', BreakdownStepsRequest, { steps: [{ title: 'a' }, { title: 'b', done: true }] }],
    ['UpdateMeRequest', UpdateMeRequest, { email: 'a@b.co' }],
  ])('%s refuses an unlisted field', (_, schema, body) => {
    expect(check(schema, body).ok).toBe(false);
  });
});

describe('defaults and trimming', () => {
  it('fills the task defaults', () => {
    expect(check(CreateTaskRequest, { title: ' Call mum ' })).toEqual({
      ok: true,
      value: { title: ' Call mum ', status: 'todo', area: 'personal', priority: 2, energy: 'medium' },
    });
  });

  it('signs up in Hebrew by default, with the address trimmed and lower-cased', () => {
    const result = check(SignUpRequest, {
      email: ' Dana@Example.com ',
      password: 'correct horse',
      deviceName: '  Laptop ',
      deviceKind: 'desktop',
    });
    expect(result).toEqual({
      ok: true,
      value: { email: 'dana@example.com', password: 'correct horse', locale: 'he', deviceName: 'Laptop', deviceKind: 'desktop' },
    });
  });

  it('refuses sign-up from a telegram device kind', () => {
    const body = { email: 'a@b.co', password: '12345678', deviceName: 'x', deviceKind: 'telegram' };
    expect(check(SignUpRequest, body).ok).toBe(false);
  });

  it.each([
    ['   ', false],
    [' milk ', true],
    ['x'.repeat(10000), true],
    ['x'.repeat(10001), false],
  ])('capture text %j passes: %s', (text, ok) => {
    expect(check(CaptureRequest, { text, channel: 'desktop' }).ok).toBe(ok);
  });
});

describe('whole-record rules', () => {
  it.each([
    ['UpdateSettingsRequest', UpdateSettingsRequest],
    ['UpdateReminderRequest', UpdateReminderRequest],
  ])('an empty %s fails with "Nothing to update"', (_, schema) => {
    expect(messages(check(schema, {}))).toEqual(['Nothing to update']);
  });

  it('lets an empty UpdateMeRequest pass', () => {
    expect(check(UpdateMeRequest, {})).toEqual({ ok: true, value: {} });
  });

  it('counts a null that clears a field as a field', () => {
    expect(check(UpdateSettingsRequest, { escalationPhone: null }).ok).toBe(true);
  });

  it('runs the rule only once the fields pass', () => {
    expect(messages(check(UpdateSettingsRequest, { colour: 'red' }))).not.toContain('Nothing to update');
  });

  it('checks the escalation phone in requests', () => {
    expect(check(UpdateSettingsRequest, { escalationPhone: '050-1234567' }).ok).toBe(false);
  });

  it.each([
    [{}, false],
    [{ energy: 5 }, true],
    [{ mood: 1 }, true],
    [{ mood: 6 }, false],
  ])('check-in %j passes: %s', (body, ok) => {
    const result = check(CheckinRequest, body);
    expect(result.ok).toBe(ok);
    if (Object.keys(body).length === 0) expect(messages(result)).toEqual(['mood or energy']);
  });
});

describe('task updates', () => {
  it.each([
    [{ notes: null, estimateMin: null, activationCost: null, dueAt: null, scheduledAt: null }, true],
    [{ title: null }, false],
    [{ status: null }, false],
    [{ dueAt: '2024-03-01T10:00' }, true],
    [{}, true],
  ])('%j passes: %s', (body, ok) => {
    expect(check(UpdateTaskRequest, body).ok).toBe(ok);
  });

  it.each([
    [[{ title: 'a' }], false],
    [[{ title: 'a' }, { title: ' b ', estimateMin: 600 }], true],
    [[{ title: 'a' }, { title: 'b', estimateMin: 601 }], false],
    [Array.from({ length: 9 }, () => ({ title: 'a' })), false],
  ])('breakdown steps %#', (steps, ok) => {
    expect(check(BreakdownStepsRequest, { steps }).ok).toBe(ok);
  });
});
