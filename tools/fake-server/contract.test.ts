// Every operation of the page's REST client against the running fake server: each succeeds and
// its answer passes the contract check inside the client.
import { afterAll, beforeAll, expect, it } from './vitest';
import { API_OPERATIONS, ApiClient, type ApiOperation } from '../../ui/src/shared/api/client';
import type { FakeServer } from './server';
import { control, nodeFetch, startQuietServer } from './testClient';

let server: FakeServer;

beforeAll(async () => {
  server = await startQuietServer();
});

afterAll(async () => {
  await server.close();
});

/** A client that notes which operations were called. */
function recording(client: ApiClient, called: Set<string>): ApiClient {
  return new Proxy(client, {
    get(target, name, receiver) {
      const value: unknown = Reflect.get(target, name, receiver);
      if (typeof value !== 'function') return value;
      return (...args: unknown[]) => {
        called.add(String(name));
        return (value as (...a: unknown[]) => unknown).apply(target, args);
      };
    },
  });
}

it('serves every client operation with answers that fit the contract', async () => {
  const called = new Set<string>();
  const anon = recording(new ApiClient(server.url, null, nodeFetch), called);
  const password = 'correct horse battery';
  const device = { deviceName: 'Laptop', deviceKind: 'desktop' } as const;

  const signedUp = await anon.signUp({ email: ' Ada@Example.com ', password, name: 'Ada', ...device });
  expect(signedUp.user.email).toBe('ada@example.com');
  const api = recording(new ApiClient(server.url, signedUp.token, nodeFetch), called);
  const second = await anon.signIn({ email: 'ada@example.com', password, ...device });

  // Account
  expect((await api.me()).id).toBe(signedUp.user.id);
  expect((await api.updateMe({ name: 'Ada L', locale: 'en' })).name).toBe('Ada L');
  await api.exportLink();
  await api.resendVerification();
  await api.telegramLink();
  await api.telegramStatus();
  expect((await api.telegramUnlink()).linked).toBe(false);

  // Tasks and now/next
  const report = await api.createTask({ title: 'Write the report', estimateMin: 60, rrule: 'FREQ=WEEKLY', scheduledAt: '2024-03-01T09:00' });
  const call = await api.createTask({ title: 'Call mum', dueAt: '2024-03-01T12:00:00+02:00' });
  expect((await api.now()).now).not.toBeNull();
  await api.nowAction({ action: 'skip' });
  const captured = await api.capture('remind me to water the plants', 'key-1');
  expect(captured.created[0]?.type).toBe('reminder');
  await api.capture('note: tea shop on Dizengoff', 'key-2');
  expect((await api.stopRepeating(report.id)).rrule).toBeNull();
  expect((await api.breakdown(report.id)).steps.length).toBeGreaterThan(1);
  await api.breakdown(call.id, [{ title: 'Find the number' }, { title: 'Call', estimateMin: 30 }]);
  const tidy = await api.createTask({ title: 'Tidy the desk' });
  const proposal = await api.breakdownProposal(tidy.id);
  expect((await api.decideBreakdown(proposal.proposalId, true)).accepted).toBe(true);

  // Focus, plan, check-in
  const session = await api.startFocus({ taskId: report.id, minutes: 25 });
  expect((await api.focusCurrent()).session?.id).toBe(session.id);
  const ended = await api.endFocus(session.id, 'continue');
  expect(ended.next).not.toBeNull();
  await api.endFocus(ended.next!.id, 'break');
  await api.dayPlan();
  const plan = await api.dayPlan([report.id, call.id]);
  await api.applyDayPlan({ blocks: plan.blocks.map((b) => ({ taskId: b.taskId, startAt: b.startAt ?? '2024-03-01T10:00' })) });
  await api.quickCheckin();
  expect((await api.saveQuickCheckin({ energy: 4 })).energy).toBe(4);

  // Reminders, devices, quiet, settings
  const reminder = (await api.reminders('open')).items[0]!;
  expect((await api.ack(reminder.id, { action: 'snooze', preset: '15m' })).state).toBe('pending');
  expect((await api.updateReminder(reminder.id, { level: 'important' })).level).toBe('important');
  await api.reminders('all');
  await api.heartbeat();
  await api.heartbeat('2024-03-01T10:00:00Z');
  expect((await api.quiet(60)).until).not.toBeNull();
  await api.settings();
  expect((await api.updateSettings({ snoozeShortMin: 20, escalationPhone: '+972501234567' })).snoozeShortMin).toBe(20);

  // Calendar
  await api.calendarStatus();
  await api.calendarConnect();
  await control(server, 'POST', 'calendar/consent', { email: 'ada@example.com' });
  expect((await api.calendarSync()).connected).toBe(true);
  expect((await api.calendarDisconnect()).connected).toBe(false);

  // Chat and memory
  const asked = await api.chat('remember that I like green tea');
  expect(asked.confirmationKind).toBe('remember');
  await api.chatConfirm(asked.confirmationId!, true);
  expect((await api.chatMessages()).items.length).toBeGreaterThan(0);
  await api.chatMessages(1);
  const fact = (await api.memoryFacts()).items[0]!;
  await api.forgetFact(fact.id);

  // Lists, edits and undo
  expect((await api.undoGroup(captured.groupId!)).undone).toBe(true);
  const day = (offset: number) => new Date(Date.now() + offset * 86400000).toISOString();
  const agenda = await api.agenda(day(-1), day(1));
  expect(agenda.items.length).toBeGreaterThan(0);
  const todo = await api.allTasks('todo');
  expect(todo.length).toBeGreaterThan(0);
  await api.updateTask(call.id, { notes: 'about Friday', dueAt: null });
  expect((await api.snoozeTask(call.id, { preset: 'tomorrow' })).status).toBe('snoozed');
  const note = await api.taskToNote(call.id);
  const notes = await api.allNotes();
  expect(notes.map((n) => n.id)).toContain(note.id);
  await api.updateNote(note.id, { tags: ['family'], archived: false });
  await api.deleteNote(note.id);
  await api.deleteTask(report.id);
  expect((await api.undo()).undone).toBe(true);

  // Devices and leaving
  await api.revokeDevice(second.deviceId);
  const third = await anon.signIn({ email: 'ada@example.com', password, ...device });
  await recording(new ApiClient(server.url, third.token, nodeFetch), called).signOut();
  await anon.forgotPassword('ada@example.com');
  const { items } = await control<{ items: { email: string; code: string }[] }>(server, 'GET', 'outbox');
  const newPassword = 'another long secret';
  await anon.resetPassword({ email: 'ada@example.com', code: items.at(-1)!.code, password: newPassword });
  await api.deleteAccount(newPassword);

  const missing = API_OPERATIONS.filter((op: ApiOperation) => !called.has(op));
  expect(missing).toEqual([]);
  // Some sixty round trips through a real server: room for a busy machine.
}, 30_000);
