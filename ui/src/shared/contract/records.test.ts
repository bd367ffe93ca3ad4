import { describe, expect, it } from 'vitest';
import { check } from './check';
import { AgendaItem, CalendarConnect, ChatReply, ErrorEnvelope, NowNext, Task, TaskPage, UserSettings } from './records';
import { sampleNowNext, sampleTask } from './testRecords';

describe('answer records are open', () => {
  it('drops unknown fields at every level', () => {
    const nowNext = {
      ...sampleNowNext(),
      extra: 1,
      now: { ...sampleNowNext().now, color: 'red' },
      focus: { ...sampleNowNext().focus, paused: true },
    };
    const result = check(NowNext, nowNext);
    expect(result).toEqual({ ok: true, value: sampleNowNext() });
  });

  it('drops unknown fields of list items', () => {
    const page = { items: [{ ...sampleTask(), legacy: 'x' }], nextCursor: null, total: 1 };
    expect(check(TaskPage, page)).toEqual({ ok: true, value: { items: [sampleTask()], nextCursor: null } });
  });

  it('keeps every key of a map of any', () => {
    const settings = {
      timezone: 'Asia/Jerusalem',
      locale: 'fr',
      quietHoursStart: '22:00',
      quietHoursEnd: '07:00',
      morningCheckinAt: '08:30',
      eveningCheckinAt: '21:00',
      weeklyReviewDay: 0,
      weeklyReviewAt: '18:00',
      proactiveBudgetPerDay: 3,
      importantExpireAfterMin: 60,
      criticalExpireAfterMin: 30,
      callFromLevel: 'critical',
      callAfterMin: 10,
      snoozeShortMin: 15,
      escalationPhone: '050-1234567',
      jobDailyGoal: 0,
      projectNudgeAfterDays: 7,
      hyperfocusBreakAfterMin: 90,
      preferences: { theme: { dark: true }, x: null },
      updatedAt: '2024-03-01T10:00:00Z',
    };
    expect(check(UserSettings, settings)).toEqual({ ok: true, value: settings });
  });
});

describe('defaults', () => {
  it('reads a task without activationCost with it null', () => {
    const { activationCost: _, ...task } = sampleTask({ activationCost: 'high' });
    const result = check(Task, task);
    expect(result.ok && result.value.activationCost).toBeNull();
  });

  it('reads a chat reply without confirmationKind with it null', () => {
    const result = check(ChatReply, { reply: 'ok', groupId: null, confirmationId: null });
    expect(result).toEqual({ ok: true, value: { reply: 'ok', groupId: null, confirmationId: null, confirmationKind: null } });
  });
});

describe('record rules', () => {
  it.each([
    ['a missing required field', { ...sampleTask(), title: undefined }, 'title'],
    ['null where null is not allowed', { ...sampleTask(), status: null }, 'status'],
    ['priority out of range', sampleTask({ priority: 4 }), 'priority'],
    ['a fractional integer', sampleTask({ estimateMin: 1.5 }), 'estimateMin'],
    ['estimate of zero', sampleTask({ estimateMin: 0 }), 'estimateMin'],
    ['a lower-case id', sampleTask({ id: '01hv0000000000000000000002' }), 'id'],
    ['a time stamp without zone', sampleTask({ dueAt: '2024-03-01T10:00:00' }), 'dueAt'],
    ['an unknown vocabulary value', { ...sampleTask(), area: 'hobby' }, 'area'],
  ])('refuses %s, naming the field', (_, task, field) => {
    const result = check(Task, task);
    expect(result.ok).toBe(false);
    if (!result.ok) expect(result.error.issues.map((i) => i.path)).toContain(field);
  });

  it('names every failing field, nested ones by their path', () => {
    const result = check(NowNext, sampleNowNext({ mode: 'busy' as never, reason: 3 as never, now: { id: 'x' } as never }));
    expect(result.ok).toBe(false);
    if (!result.ok) {
      const paths = result.error.issues.map((i) => i.path);
      expect(paths).toEqual(expect.arrayContaining(['now.id', 'now.kind', 'mode', 'reason']));
    }
  });

  it('refuses a value that is not an object, and a list item of the wrong shape', () => {
    expect(check(Task, [sampleTask()]).ok).toBe(false);
    expect(check(TaskPage, { items: [1], nextCursor: null }).ok).toBe(false);
  });

  it('reads an error envelope with or without details', () => {
    expect(check(ErrorEnvelope, { error: { code: 'not_found', message: 'No task' } }).ok).toBe(true);
    expect(check(ErrorEnvelope, { error: { code: 'x', message: 'y', details: [1] }, trace: 'z' })).toEqual({
      ok: true,
      value: { error: { code: 'x', message: 'y', details: [1] } },
    });
    expect(check(ErrorEnvelope, { message: 'oops' }).ok).toBe(false);
  });

  it('cleans the calendar consent URL and refuses a relative one', () => {
    expect(check(CalendarConnect, { url: ' https://accounts.example/o\tauth?\nx=1 ' })).toEqual({
      ok: true,
      value: { url: 'https://accounts.example/oauth?x=1' },
    });
    expect(check(CalendarConnect, { url: '/oauth' }).ok).toBe(false);
  });

  it('checks agenda reminders inside items', () => {
    const item = {
      kind: 'task',
      id: '01HV0000000000000000000002',
      title: 'Pay rent',
      at: '2024-03-01T10:00:00Z',
      timing: 'due',
      endsAt: null,
      allDay: false,
      rolledOver: true,
      importance: null,
      reminders: [{ id: '01HV0000000000000000000003', fireAt: '2024-03-01T09:00:00Z', level: 'loud', state: 'sent' }],
    };
    expect(check(AgendaItem, item).ok).toBe(false);
  });
});
