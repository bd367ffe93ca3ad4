import { afterEach, beforeEach, describe, expect, it } from './vitest';
import { ApiClient } from '../../ui/src/shared/api/client';
import { ApiError, NetworkError } from '../../ui/src/shared/api/errors';
import { parseLiveMessage } from '../../ui/src/shared/contract';
import { DEMO_EMAIL, DEMO_PASSWORD } from './demo';
import type { FakeServer } from './server';
import { control, listenLive, nodeFetch, seededClient, startQuietServer, waitFor } from './testClient';

let server: FakeServer;
let lines: string[];

beforeEach(async () => {
  lines = [];
  server = await startQuietServer({ log: (line) => lines.push(line) });
});

afterEach(async () => {
  await server.close();
});

type LoggedRequest = { operation: string | null; status: number; idempotencyKey: string | null; body: unknown };
const requestLog = async () => (await control<{ items: LoggedRequest[] }>(server, 'GET', 'requests')).items;

describe('capture idempotency', () => {
  it('never creates two records for one key', async () => {
    const { api } = await seededClient(server);
    const first = await api.capture('buy milk', 'same-key');
    const again = await api.capture('buy milk', 'same-key');
    const other = await api.capture('buy milk', 'other-key');
    expect(again).toEqual(first);
    expect(other.captureId).not.toBe(first.captureId);
    expect((await api.allTasks('inbox')).filter((t) => t.title === 'buy milk')).toHaveLength(2);
    expect((await requestLog()).map((r) => r.idempotencyKey)).toContain('same-key');
  });
});

describe('auth', () => {
  it.each([
    ['no token', null],
    ['an unknown token', 'x'.repeat(43)],
  ])('refuses %s with 401 and the envelope', async (_, token) => {
    const error = await new ApiClient(server.url, token, nodeFetch).me().catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ status: 401, code: 'unauthorized' });
  });

  it('refuses a token after sign-out, and the live channel with it', async () => {
    const { api, seeded } = await seededClient(server);
    await api.signOut();
    await expect(api.me()).rejects.toMatchObject({ status: 401 });
    await expect(listenLive(server, seeded.token).opened).rejects.toThrow('refused 401');
  });

  it('signs the demo account in with its documented password only', async () => {
    await control(server, 'POST', 'reset', { demo: true });
    const anon = new ApiClient(server.url, null, nodeFetch);
    const device = { deviceName: 'test', deviceKind: 'desktop' } as const;
    await expect(anon.signIn({ email: DEMO_EMAIL, password: 'wrong password', ...device })).rejects.toMatchObject({
      status: 401,
      code: 'INVALID_CREDENTIALS',
    });
    const auth = await anon.signIn({ email: DEMO_EMAIL, password: DEMO_PASSWORD, ...device });
    const api = new ApiClient(server.url, auth.token, nodeFetch);
    const [now, reminders, tasks] = await Promise.all([api.now(), api.reminders('open'), api.allTasks('todo')]);
    expect(now.now).not.toBeNull();
    expect(reminders.items.length).toBeGreaterThan(2);
    expect(tasks.length).toBeGreaterThan(3);
    const day = (offset: number) => new Date(Date.now() + offset * 3600000).toISOString();
    const [agenda, notes] = await Promise.all([api.agenda(day(-1), day(12)), api.allNotes(), api.memoryFacts(), api.chatMessages()]);
    expect(agenda.items.map((i) => i.kind)).toEqual(expect.arrayContaining(['event', 'task', 'reminder']));
    expect(agenda.items.some((i) => i.rolledOver)).toBe(true);
    expect(notes.length).toBeGreaterThan(0);
  });
});

describe('account links', () => {
  it('links Telegram when the bot receives a valid code, and never by itself', async () => {
    const { api } = await seededClient(server, { name: 'Ada' });
    const { code, link } = await api.telegramLink();
    await control(server, 'POST', 'clock', { advanceMs: 60000 });
    expect((await api.telegramStatus()).linked).toBe(false);
    await expect(control(server, 'POST', 'telegram/start', { code: 'not-the-code' })).rejects.toThrow('404');
    expect(await control(server, 'POST', 'telegram/start', { code })).toEqual({ email: 'tester@velmora.test' });
    expect(await api.telegramStatus()).toMatchObject({ linked: true, chat: { name: 'Ada' } });
    expect(link).toBe(`${server.url}/telegram-bot?start=${code}`);
  });

  it('refuses a Telegram code once its ten minutes have passed', async () => {
    const { api } = await seededClient(server);
    const { code } = await api.telegramLink();
    await control(server, 'POST', 'clock', { advanceMs: 10 * 60000 });
    await expect(control(server, 'POST', 'telegram/start', { code })).rejects.toThrow('404');
    expect((await api.telegramStatus()).linked).toBe(false);
  });

  it('connects the calendar only once the consent is given on the consent page', async () => {
    const { api } = await seededClient(server);
    const { url } = await api.calendarConnect();
    const page = await fetch(url);
    expect(page.status).toBe(200);
    expect(await page.text()).toContain('<button>Allow</button>');
    expect((await api.calendarStatus()).connected).toBe(false);
    const state = new URL(url).searchParams.get('state')!;
    const approved = await fetch(new URL('/oauth/consent', server.url), { method: 'POST', body: new URLSearchParams({ state }) });
    expect(approved.status).toBe(200);
    expect(await api.calendarStatus()).toMatchObject({ connected: true, lastError: null });
  });

  it('links Telegram from the stand-in bot page once its button is pressed', async () => {
    const { api } = await seededClient(server);
    const { code, link } = await api.telegramLink();
    expect(await (await fetch(link!)).text()).toContain(`Send /start ${code}`);
    expect((await api.telegramStatus()).linked).toBe(false);
    await fetch(new URL('/telegram-bot', server.url), { method: 'POST', body: new URLSearchParams({ start: code }) });
    expect((await api.telegramStatus()).linked).toBe(true);
  });

  it('escapes what the stand-in pages echo', async () => {
    const text = await (await fetch(`${server.url}/telegram-bot?start=${encodeURIComponent('"><script>x</script>')}`)).text();
    expect(text).not.toContain('<script>');
  });
});

describe('request bodies', () => {
  it.each([
    ['an unlisted field', { text: 'milk', channel: 'desktop', urgent: true }],
    ['a blank text', { text: '   ', channel: 'desktop' }],
    ['no body', undefined],
  ])('refuses a capture with %s: 422 with the envelope', async (_, body) => {
    const { seeded } = await seededClient(server);
    const response = await fetch(`${server.url}/api/v1/capture`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${seeded.token}`, 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    expect(response.status).toBe(422);
    expect(await response.json()).toMatchObject({ error: { code: 'VALIDATION' } });
  });

  it('refuses text that is not JSON', async () => {
    const { seeded } = await seededClient(server);
    const response = await fetch(`${server.url}/api/v1/tasks`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${seeded.token}` },
      body: '{title:',
    });
    expect(response.status).toBe(400);
  });

  it('keeps bodies and tokens out of its printed log, and masks passwords in the test log', async () => {
    const anon = new ApiClient(server.url, null, nodeFetch);
    const auth = await anon.signUp({ email: 'x@example.com', password: 'a secret phrase', deviceName: 'pc', deviceKind: 'desktop' });
    await new ApiClient(server.url, auth.token, nodeFetch).capture('private words', 'k');
    const printed = lines.join('\n');
    expect(printed).toContain('POST /api/v1/capture 201');
    for (const secret of ['a secret phrase', auth.token, 'private words', 'Bearer']) expect(printed).not.toContain(secret);
    expect(JSON.stringify(await requestLog())).not.toContain('a secret phrase');
  });
});

describe('paging', () => {
  it('hands out 450 tasks in three pages', async () => {
    const tasks = Array.from({ length: 450 }, (_, i) => ({ title: `Task ${i}` }));
    const { api } = await seededClient(server, { tasks });
    const all = await api.allTasks('todo');
    expect(all.map((t) => t.title)).toEqual(tasks.map((t) => t.title));
    expect((await requestLog()).filter((r) => r.operation === 'allTasks')).toHaveLength(3);
  });
});

describe('injected failures', () => {
  it('answers with the status once, then normally', async () => {
    const { api } = await seededClient(server);
    await control(server, 'POST', 'failures', { operation: 'me', status: 503, code: 'maintenance', times: 1 });
    await expect(api.me()).rejects.toMatchObject({ status: 503, code: 'maintenance' });
    await expect(api.me()).resolves.toMatchObject({ email: 'tester@velmora.test' });
  });

  it('serves a raw body, drops the connection, and delays', async () => {
    const { api } = await seededClient(server);
    await control(server, 'POST', 'failures', { operation: 'settings', status: 502, body: '<html>bad gateway</html>', times: 1 });
    await expect(api.settings()).rejects.toMatchObject({ status: 502, code: 'HTTP', message: 'HTTP 502' });
    await control(server, 'POST', 'failures', { operation: 'now', drop: true, times: 1 });
    await expect(api.now()).rejects.toBeInstanceOf(NetworkError);
    await control(server, 'POST', 'failures', { operation: 'quickCheckin', delayMs: 150, times: 1 });
    const started = Date.now();
    await api.quickCheckin();
    expect(Date.now() - started).toBeGreaterThanOrEqual(140);
  });

  it('tells the two operations on /undo apart', async () => {
    const { api } = await seededClient(server);
    await control(server, 'POST', 'failures', { operation: 'undoGroup', status: 409 });
    await expect(api.undo()).resolves.toMatchObject({ undone: false });
    await expect(api.undoGroup('01HV0000000000000000000001')).rejects.toMatchObject({ status: 409 });
  });
});

describe('live channel', () => {
  it('sends a snapshot on connect, change notices, and pushed events', async () => {
    const { api, seeded } = await seededClient(server, { tasks: [{ title: 'Water plants' }] });
    const live = listenLive(server, seeded.token);
    await live.opened;
    await waitFor(() => live.texts.length >= 1);
    expect(parseLiveMessage(live.texts[0]!)?.type).toBe('now_next.updated');

    await api.createTask({ title: 'New one' });
    await waitFor(() => live.texts.some((t) => parseLiveMessage(t)?.type === 'entity.changed'));

    await control(server, 'POST', 'live', { type: 'system.notice', payload: { level: 'info', message: 'Hello' } });
    await control(server, 'POST', 'live', { raw: 'not json' });
    await waitFor(() => live.texts.includes('not json'));
    const notice = live.texts.map(parseLiveMessage).find((e) => e?.type === 'system.notice');
    expect(notice?.payload).toEqual({ level: 'info', message: 'Hello' });

    await control(server, 'POST', 'live/close', { code: 4001, reason: 'test' });
    expect(await live.closed).toBe(4001);
  });

  it('fires a due reminder and escalates it as the clock moves', async () => {
    const { seeded } = await seededClient(server, {
      reminders: [{ message: 'Leave now', level: 'critical', fireAt: new Date(Date.now() + 60000).toISOString() }],
    });
    const live = listenLive(server, seeded.token);
    await live.opened;
    await control(server, 'POST', 'clock', { advanceMs: 61000 });
    await control(server, 'POST', 'clock', { advanceMs: 61000 });
    await waitFor(() => live.texts.some((t) => parseLiveMessage(t)?.type === 'reminder.escalated'));
    const types = live.texts.map((t) => parseLiveMessage(t)?.type);
    expect(types.indexOf('reminder.fired')).toBeLessThan(types.indexOf('reminder.escalated'));
    expect(types.every((t) => t !== undefined)).toBe(true);
  });

  it('announces a reminder the clock fires, escalates and lets expire as a changed record each time', async () => {
    const { seeded } = await seededClient(server, {
      reminders: [{ message: 'Leave now', level: 'critical', fireAt: new Date(Date.now() + 60000).toISOString() }],
    });
    const reminderId = seeded.ids['reminders']![0]!;
    const live = listenLive(server, seeded.token);
    await live.opened;
    const seen = () => live.texts.map(parseLiveMessage).filter((e) => e?.type !== 'now_next.updated' && e?.type !== 'focus.tick');
    // Fired, escalated to steps 1, 2 and 3, then expired.
    for (let step = 1; step <= 5; step++) {
      await control(server, 'POST', 'clock', { advanceMs: 61000 });
      await waitFor(() => seen().filter((e) => e?.type === 'entity.changed').length === step);
    }
    expect(seen().map((e) => e?.type)).toEqual([
      'reminder.fired',
      'entity.changed',
      'reminder.escalated',
      'entity.changed',
      'reminder.escalated',
      'entity.changed',
      'reminder.escalated',
      'entity.changed',
      'reminder.resolved',
      'entity.changed',
    ]);
    const changed = seen().filter((e) => e?.type === 'entity.changed');
    expect(new Set(changed.map((e) => JSON.stringify(e?.payload)))).toEqual(new Set([JSON.stringify({ type: 'reminder', id: reminderId, op: 'update' })]));
  });

  it.each([
    [{ action: 'done' }, 'done'],
    [{ action: 'snooze', preset: 'short' }, 'snooze'],
    [{ action: 'cancel' }, 'cancel'],
  ] as const)('announces a reminder settled over REST (%j) as resolved on the live channel', async (body, action) => {
    const { api, seeded } = await seededClient(server, { reminders: [{ message: 'Leave now', level: 'critical' }] });
    const live = listenLive(server, seeded.token);
    await live.opened;
    await control(server, 'POST', 'tick');
    await waitFor(() => live.texts.some((t) => parseLiveMessage(t)?.type === 'reminder.fired'));
    const reminderId = seeded.ids['reminders']![0]!;
    await api.ack(reminderId, body);
    await waitFor(() => live.texts.some((t) => parseLiveMessage(t)?.type === 'reminder.resolved'));
    const resolved = live.texts.map(parseLiveMessage).find((e) => e?.type === 'reminder.resolved');
    expect(resolved?.payload).toEqual({ reminderId, action, channel: 'desktop' });
  });

  it('counts focus down and ends it', async () => {
    const { api, seeded } = await seededClient(server);
    const live = listenLive(server, seeded.token);
    await live.opened;
    await api.startFocus({ minutes: 1 });
    await control(server, 'POST', 'tick');
    await control(server, 'POST', 'clock', { advanceMs: 61000 });
    await waitFor(() => live.texts.some((t) => parseLiveMessage(t)?.type === 'focus.ended'));
    expect(live.texts.some((t) => parseLiveMessage(t)?.type === 'focus.tick')).toBe(true);
    expect((await api.focusCurrent()).awaitingOutcome).toBe(true);
  });

  it('refuses the channel on an injected status', async () => {
    const { seeded } = await seededClient(server);
    await control(server, 'POST', 'failures', { operation: 'live', status: 503, times: 1 });
    await expect(listenLive(server, seeded.token).opened).rejects.toThrow('refused 503');
  });
});

describe('breakdowns', () => {
  it('refuses with 409 to break down a task that already has open steps, until they are finished', async () => {
    const { api, seeded } = await seededClient(server, { tasks: [{ title: 'Move house' }] });
    const taskId = seeded.ids['tasks']?.[0] ?? '';
    const { steps } = await api.breakdown(taskId);
    await expect(api.breakdownProposal(taskId)).rejects.toMatchObject({ status: 409 });
    await expect(api.breakdown(taskId)).rejects.toMatchObject({ status: 409 });
    for (const step of steps) await api.updateTask(step.id, { status: 'done' });
    await expect(api.breakdownProposal(taskId)).resolves.toMatchObject({ taskId });
  });
});

describe('day plan', () => {
  it('gives no start time to what no longer fits before midnight', async () => {
    const { api } = await seededClient(server, { tasks: [{ title: 'Long one', estimateMin: 60 }, { title: 'Another', estimateMin: 60 }] });
    const lateEvening = new Date();
    lateEvening.setHours(22, 40, 0, 0);
    if (lateEvening.getTime() < Date.now()) lateEvening.setDate(lateEvening.getDate() + 1);
    await control(server, 'POST', 'clock', { advanceMs: lateEvening.getTime() - Date.now() });
    const plan = await api.dayPlan();
    const starts = plan.blocks.map((b) => (b.startAt === null ? null : new Date(b.startAt).getHours()));
    expect(starts).toEqual([23, null]);
  });
});

describe('demo day', () => {
  it('writes repeat rules as a start in the user’s zone and a rule line', async () => {
    await control(server, 'POST', 'reset', { demo: true });
    const anon = new ApiClient(server.url, null, nodeFetch);
    const { token } = await anon.signIn({ email: DEMO_EMAIL, password: DEMO_PASSWORD, deviceName: 'test', deviceKind: 'desktop' });
    const tasks = await new ApiClient(server.url, token, nodeFetch).allTasks('todo');
    const rules = tasks.flatMap((t) => (t.rrule ? [t.rrule] : []));
    expect(rules).toEqual([expect.stringMatching(/^DTSTART;TZID=Asia\/Jerusalem:\d{8}T\d{6}\nRRULE:FREQ=DAILY$/)]);
  });
});
