import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FocusSession, LiveEvent, NowNext } from '../../shared/contract';
import { AT, ID, sampleNowNext, sampleReminder } from '../../shared/contract/testRecords';
import { HubService, FLUSH_INTERVAL_MS } from './hubService';
import { refusedCaptureNotice } from './refusedCaptureNotice';
import { readCachedSnapshot } from './storedHubState';
import {
  fakePlatform,
  offline,
  ok,
  sampleCaptureResponse,
  sampleSettings,
  sampleUser,
  SERVER,
  status,
  TOKEN,
  type Reply,
} from './testing/fakePlatform';

const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  vi.setSystemTime(new Date('2024-03-01T10:00:00Z'));
});
afterEach(() => {
  vi.useRealTimers();
});

type Fake = ReturnType<typeof fakePlatform>;

/** A hub started as at boot; with `connect`, its live channel is up. */
async function started(options: Parameters<typeof fakePlatform>[0] & { connect?: boolean } = {}) {
  const fake = fakePlatform(options);
  const hub = new HubService(fake.platform);
  await hub.init();
  await settle();
  if (options.connect !== false && hub.snapshot().paired) {
    fake.sockets.accept();
    await settle();
  }
  return { ...fake, hub };
}

const live = (event: Omit<LiveEvent, 'at'>): LiveEvent => ({ ...event, at: AT }) as LiveEvent;
const endedSession: FocusSession = {
  id: ID.session,
  taskId: null,
  title: null,
  startedAt: AT,
  plannedEndAt: AT,
  endedAt: AT,
  outcome: 'done',
};

function queueOf(fake: Fake): { key: string; text: string }[] {
  return JSON.parse(fake.kv.get('captureQueue') ?? '[]') as { key: string; text: string }[];
}

describe('start values from storage', () => {
  it.each([
    ['0.2', 0.4],
    ['7', 1],
    ['0.85', 0.85],
    ['abc', 1],
    ['0x1', 1],
    ['', 1],
    [null, 1],
  ])('opacity stored as %j reads as %s', (text, expected) => {
    const stored: Record<string, string> = text === null ? {} : { opacity: text };
    expect(new HubService(fakePlatform({ stored }).platform).snapshot().opacity).toBe(expected);
  });

  it.each([
    ['20', 20],
    ['0x14', 15],
    ['2e1', 15],
    ['12.5', 15],
    ['', 15],
    [null, 15],
  ])('snoozeShortMin stored as %j reads as %s', (text, expected) => {
    const stored: Record<string, string> = text === null ? {} : { snoozeShortMin: text };
    expect(new HubService(fakePlatform({ stored }).platform).snapshot().snoozeShortMin).toBe(expected);
  });

  it('seeds the live state with a cached snapshot only when it passes the record check', async () => {
    const start = async (stored: Record<string, string>) => {
      const { platform } = fakePlatform({ stored });
      return new HubService(platform, await readCachedSnapshot(platform.kv));
    };
    const good = await start({ nowNextCache: JSON.stringify(sampleNowNext()) });
    const bad = await start({ nowNextCache: '{"mode":"normal"}' });
    expect(good.snapshot().live.nowNext).toEqual(sampleNowNext());
    expect(bad.snapshot().live.nowNext).toBeNull();
  });

  it('counts the stored queue and keeps an unknown language out', () => {
    const queue = JSON.stringify([{ key: 'k-00000001', text: 'milk', queuedAt: AT }]);
    const state = new HubService(fakePlatform({ stored: { captureQueue: queue, locale: 'fr' } }).platform).snapshot();
    expect(state.queued).toBe(1);
    expect(state.locale).toBe('he');
  });
});

describe('session start', () => {
  it.each([
    ['no device token', { token: null, stored: { serverUrl: SERVER } }, SERVER],
    ['no server address', { stored: {} }, null],
  ])('stays unpaired with %s and opens no connection', async (_case, options, serverUrl) => {
    const { hub, sockets, rest } = await started(options);
    expect(hub.snapshot()).toMatchObject({ paired: false, serverUrl });
    expect(sockets.attempts).toHaveLength(0);
    expect(rest.requests).toHaveLength(0);
  });

  it('counts a failing credential store as no token', async () => {
    const fake = fakePlatform();
    fake.platform.tokenGet.mockRejectedValue('Secret Service not available');
    const hub = new HubService(fake.platform);
    await hub.init();
    expect(hub.snapshot().paired).toBe(false);
  });

  it('connects the live channel with the token and checks the session', async () => {
    const { hub, sockets, rest } = await started({ connect: false });
    expect(hub.snapshot()).toMatchObject({ paired: true, serverUrl: SERVER });
    expect(sockets.attempts.map((a) => [a.url, a.headers])).toEqual([
      ['wss://server.test/api/v1/ws', { Authorization: `Bearer ${TOKEN}` }],
    ]);
    expect(rest.of('GET /me')).toHaveLength(1);
    expect(rest.of('GET /me')[0]?.headers.Authorization).toBe(`Bearer ${TOKEN}`);
  });

  it('on connect sends one heartbeat and reloads the settings and the account language', async () => {
    const fake = fakePlatform();
    fake.rest.always('GET /me', ok(sampleUser({ locale: 'en' })));
    const hub = new HubService(fake.platform);
    await hub.init();
    await settle();
    fake.rest.requests.length = 0;
    fake.sockets.accept();
    await settle();
    expect(fake.rest.requests.map((r) => `${r.method} ${r.path}`).sort()).toEqual(['GET /me', 'GET /settings', 'POST /devices/heartbeat']);
    expect(hub.snapshot()).toMatchObject({ locale: 'en', snoozeShortMin: 20 });
    expect(fake.kv.get('locale')).toBe('en');
    expect(fake.kv.get('snoozeShortMin')).toBe('20');
  });
});

describe('session check', () => {
  it('signs out on a 401: connection stopped, token and local keys gone, alert hidden, main opened', async () => {
    const fake = fakePlatform({ stored: { serverUrl: SERVER, deviceId: ID.device, nowNextCache: JSON.stringify(sampleNowNext()) } });
    fake.rest.once('GET /me', status(401));
    const hub = new HubService(fake.platform, sampleNowNext());
    await hub.init();
    fake.sockets.accept();
    await settle();
    expect(hub.snapshot()).toMatchObject({ paired: false, serverUrl: SERVER });
    expect(hub.snapshot().live.nowNext).toBeNull();
    expect(fake.sockets.open()).toHaveLength(0);
    expect(fake.kv.get('deviceId')).toBeNull();
    expect(fake.kv.get('nowNextCache')).toBeNull();
    expect(fake.kv.get('serverUrl')).toBe(SERVER);
    expect(fake.steps).toEqual(['tokenDelete', 'hideAlert', 'openMain']);
  });

  it.each([
    ['500', status(500)],
    ['no answer', offline],
    ['a malformed answer', ok({ id: 'nope' })],
  ])('keeps the session after %s', async (_case, reply: Reply) => {
    const fake = fakePlatform();
    fake.rest.once('GET /me', reply);
    const hub = new HubService(fake.platform);
    await hub.init();
    await settle();
    expect(hub.snapshot().paired).toBe(true);
    expect(fake.platform.tokenDelete).not.toHaveBeenCalled();
  });

  it('still signs out and opens main when deleting the token fails', async () => {
    const fake = fakePlatform();
    fake.rest.once('GET /me', status(401));
    fake.platform.tokenDelete.mockRejectedValue('keyring locked');
    const hub = new HubService(fake.platform);
    await hub.init();
    await settle();
    expect(hub.snapshot().paired).toBe(false);
    expect(fake.platform.openMain).toHaveBeenCalledTimes(1);
  });

  it('drops a late 401 that belongs to a session already replaced', async () => {
    const fake = fakePlatform();
    const first = fake.rest.hold('GET /me');
    const hub = new HubService(fake.platform);
    await hub.init();
    await hub.paired();
    await settle();
    first.release(status(401));
    await settle();
    expect(hub.snapshot().paired).toBe(true);
    expect(fake.platform.tokenDelete).not.toHaveBeenCalled();
    fake.sockets.accept();
    fake.sockets.accept();
    await settle();
    expect(fake.sockets.open()).toHaveLength(1);
  });
});

describe('session transitions', () => {
  it('two paired calls leave one connection', async () => {
    const fake = fakePlatform();
    const hub = new HubService(fake.platform);
    await hub.init();
    const calls = [hub.paired(), hub.paired()];
    await fake.sockets.acceptAll(settle);
    await Promise.all(calls);
    await fake.sockets.acceptAll(settle);
    expect(fake.sockets.attempts).toHaveLength(3);
    expect(fake.sockets.open()).toHaveLength(1);
    expect(hub.snapshot().paired).toBe(true);
  });

  it('a paired that comes in before the start-up’s init leaves one connection', async () => {
    const fake = fakePlatform();
    const hub = new HubService(fake.platform);
    await hub.paired();
    await hub.init();
    await fake.sockets.acceptAll(settle);
    expect(fake.sockets.attempts).toHaveLength(2);
    expect(fake.sockets.open()).toHaveLength(1);
  });

  it.each([
    { name: 'paired then unpair', order: ['paired', 'unpair'], openSockets: 0, paired: false },
    { name: 'unpair then paired', order: ['unpair', 'paired'], openSockets: 1, paired: true },
  ] as const)('$name run in call order and leave $openSockets connections', async ({ order, openSockets, paired }) => {
    const fake = fakePlatform();
    const hub = new HubService(fake.platform);
    await hub.init();
    fake.sockets.accept();
    await settle();
    const signOut = fake.rest.hold('POST /auth/sign-out');
    const calls = order.map((name) => hub[name]());
    // The sign-out's server call is under way; the other transition waits its turn.
    await fake.sockets.acceptAll(settle);
    signOut.release(status(204));
    await Promise.all(calls);
    await fake.sockets.acceptAll(settle);
    expect(fake.sockets.open()).toHaveLength(openSockets);
    expect(hub.snapshot().paired).toBe(paired);
  });
});

describe('signing out', () => {
  it('completes locally when the server cannot be reached, and keeps the address and the queue', async () => {
    const { hub, rest, kv, sockets, steps } = await started({
      stored: { serverUrl: SERVER, deviceId: ID.device, captureQueue: JSON.stringify([{ key: 'k-00000001', text: 'milk', queuedAt: AT }]) },
      connect: false,
    });
    rest.always('POST /auth/sign-out', offline);
    await hub.unpair();
    expect(hub.snapshot()).toMatchObject({ paired: false, serverUrl: SERVER, queued: 1 });
    expect(sockets.open()).toHaveLength(0);
    expect(kv.get('deviceId')).toBeNull();
    expect(steps).toEqual(['tokenDelete', 'hideAlert']);
  });

  it('stays signed in with the session stopped when deleting the token fails, reports it, and completes on a retry', async () => {
    const { hub, platform, kv, sockets } = await started({ stored: { serverUrl: SERVER, deviceId: ID.device } });
    platform.tokenDelete.mockRejectedValueOnce('keyring locked');
    await expect(hub.unpair()).rejects.toBe('keyring locked');
    expect(hub.snapshot().paired).toBe(true);
    expect(kv.get('deviceId')).toBe(ID.device);
    expect(sockets.open()).toHaveLength(0);
    expect(platform.hideAlert).not.toHaveBeenCalled();
    await hub.capture('typed meanwhile');
    // Still this sign-in's: the next one, maybe another account's, does not take it.
    expect(JSON.parse(kv.get('captureQueue') ?? '[]')).toEqual([expect.objectContaining({ typedUnder: `${SERVER} ${ID.device}` })]);
    await hub.unpair();
    expect(hub.snapshot().paired).toBe(false);
    expect(kv.get('deviceId')).toBeNull();
    expect(platform.hideAlert).toHaveBeenCalled();
    expect(platform.openMain).not.toHaveBeenCalled();
  });
});

describe('capture', () => {
  it('sends at once under the queued key and answers the server reply', async () => {
    const { hub, rest, kv } = await started();
    const seen: number[] = [];
    hub.subscribe((s) => seen.push(s.queued));
    await expect(hub.capture('buy milk')).resolves.toEqual({ status: 'sent', reply: 'Added to your inbox' });
    const sent = rest.of('POST /capture');
    expect(sent.map((r) => [r.body, r.headers['Idempotency-Key']])).toEqual([
      [{ text: 'buy milk', channel: 'desktop' }, '00000000-0000-4000-8000-000000000001'],
    ]);
    expect(seen).toEqual([1, 0]);
    expect(kv.get('captureQueue')).toBe('[]');
  });

  it.each([
    ['503', status(503)],
    ['no answer', offline],
    ['401', status(401)],
    ['408', status(408)],
    ['409', status(409)],
    ['425', status(425)],
    ['429', status(429)],
  ])('keeps the text queued after %s', async (_case, reply) => {
    const fake = await started();
    fake.rest.once('POST /capture', reply);
    await expect(fake.hub.capture('buy milk')).resolves.toEqual({ status: 'queued' });
    expect(queueOf(fake).map((i) => i.text)).toEqual(['buy milk']);
    expect(fake.hub.snapshot().queued).toBe(1);
  });

  it.each([
    ['400', 400, 'error'],
    ['404', 404, 'not_found'],
    ['422', 422, 'error'],
  ])('drops the text and fails the call when the server refuses it for good (%s)', async (_case, code) => {
    const fake = await started();
    fake.rest.once('POST /capture', status(code, { error: { code: 'invalid', message: 'no' } }));
    await expect(fake.hub.capture('buy milk')).rejects.toMatchObject({ status: code });
    expect(queueOf(fake)).toEqual([]);
    expect(fake.hub.snapshot().queued).toBe(0);
  });

  it('keeps the text queued after a 2xx whose answer is unreadable', async () => {
    const fake = await started();
    fake.rest.once('POST /capture', ok({ unexpected: true }));
    await expect(fake.hub.capture('buy milk')).resolves.toEqual({ status: 'queued' });
    expect(queueOf(fake).map((i) => i.text)).toEqual(['buy milk']);
  });

  it('queues while unpaired without any request', async () => {
    const fake = await started({ token: null });
    await expect(fake.hub.capture('buy milk')).resolves.toEqual({ status: 'queued' });
    expect(fake.hub.snapshot().queued).toBe(1);
    expect(fake.rest.requests).toHaveLength(0);
  });

  it('keeps the caller’s key for every attempt, and one item for a text sent twice under it', async () => {
    const fake = await started();
    const key = '6f1c1c3e-7d1a-4d8e-9f70-0c1d2e3f4a5b';
    fake.rest.always('POST /capture', status(503));
    await fake.hub.capture('buy milk', key);
    await fake.hub.capture('buy milk', key);
    expect(queueOf(fake).map((i) => i.key)).toEqual([key]);
    fake.rest.always('POST /capture', ok({ captureId: ID.task, status: 'processed', created: [], reply: 'ok', groupId: null }));
    await vi.advanceTimersByTimeAsync(FLUSH_INTERVAL_MS);
    expect(fake.rest.of('POST /capture').map((r) => r.headers['Idempotency-Key'])).toEqual([key, key, key]);
    expect(queueOf(fake)).toEqual([]);
  });
});

describe('queue flush', () => {
  it('sends what was queued while offline once the channel is back, under the same key', async () => {
    const fake = await started({ connect: false });
    fake.rest.always('POST /capture', offline);
    await fake.hub.capture('call mom');
    const key = queueOf(fake)[0]?.key;
    fake.rest.always('POST /capture', ok({ captureId: ID.task, status: 'processed', created: [], reply: 'ok', groupId: null }));
    fake.sockets.accept();
    await settle();
    expect(fake.rest.of('POST /capture').map((r) => r.headers['Idempotency-Key'])).toEqual([key, key]);
    expect(fake.hub.snapshot().queued).toBe(0);
  });

  it('sends only the signed-in account’s captures; another account’s wait', async () => {
    const theirs = { key: 'k-00000001', text: 'their text', queuedAt: AT, owner: `${SERVER} 01HV0000000000000000000099` };
    const mine = { key: 'k-00000002', text: 'my text', queuedAt: AT, owner: `${SERVER} ${ID.user}` };
    const fake = await started({ stored: { serverUrl: SERVER, captureQueue: JSON.stringify([theirs, mine]) } });
    expect(fake.rest.of('POST /capture').map((r) => r.body)).toEqual([{ text: 'my text', channel: 'desktop' }]);
    expect(queueOf(fake).map((i) => i.text)).toEqual(['their text']);
  });

  it('sends nothing while the channel is down, and again at every flush tick while it is up', async () => {
    const fake = await started({ connect: false });
    fake.rest.always('POST /capture', status(503));
    await fake.hub.capture('one');
    await vi.advanceTimersByTimeAsync(FLUSH_INTERVAL_MS * 2);
    expect(fake.rest.of('POST /capture')).toHaveLength(1);
    fake.sockets.accept();
    await settle();
    await vi.advanceTimersByTimeAsync(FLUSH_INTERVAL_MS);
    expect(fake.rest.of('POST /capture')).toHaveLength(3);
  });
});

describe('live events', () => {
  const fired = (over: Parameters<typeof sampleReminder>[0]) =>
    live({ type: 'reminder.fired', payload: { reminder: sampleReminder(over), actions: [] } });

  it('shows the alert window for a new alert only, after the broadcast, and hides it when the alert clears', async () => {
    const { hub, platform, steps } = await started();
    const order: string[] = [];
    hub.subscribe((s) => order.push(`state ${s.live.alert?.reminderId ?? 'none'}`));
    platform.showAlert.mockImplementation(async () => void order.push('showAlert'));
    hub.onEvent(fired({ level: 'critical', step: 0 }));
    hub.onEvent(live({ type: 'reminder.escalated', payload: { reminderId: ID.reminder, step: 2, level: 'critical', reminder: sampleReminder({ level: 'critical', step: 2 }) } }));
    hub.onEvent(live({ type: 'reminder.resolved', payload: { reminderId: ID.reminder, action: 'done', channel: null } }));
    await settle();
    expect(order.slice(0, 2)).toEqual([`state ${ID.reminder}`, 'showAlert']);
    expect(platform.showAlert).toHaveBeenCalledTimes(1);
    expect(steps.filter((s) => s === 'hideAlert')).toHaveLength(1);
  });

  it.each([
    ['an important reminder', fired({ level: 'important', step: 2 }), ['Pay rent']],
    ['a critical reminder', fired({ level: 'critical', step: 0 }), []],
    ['a notice', live({ type: 'system.notice', payload: { level: 'warning', message: 'Server update tonight' } }), ['Server update tonight']],
    ['a focus end', live({ type: 'focus.ended', payload: { sessionId: ID.session, taskId: null, title: 'Report' } }), ['⏱ הזמן נגמר: Report']],
    ['a tick', live({ type: 'focus.tick', payload: { sessionId: ID.session, remainingSec: 30 } }), []],
  ])('notifies for %s as the table says', async (_case, event, bodies) => {
    const { hub, platform } = await started();
    hub.onEvent(event);
    await settle();
    expect(platform.notify.mock.calls.map((c) => c[0])).toEqual(bodies);
  });

  it('caches every snapshot and broadcasts every message, a tick included', async () => {
    const { hub, kv } = await started();
    let broadcasts = 0;
    hub.subscribe(() => broadcasts++);
    hub.onEvent(live({ type: 'now_next.updated', payload: sampleNowNext({ reason: 'fresh' }) }));
    hub.onEvent(live({ type: 'focus.tick', payload: { sessionId: ID.session, remainingSec: 30 } }));
    expect(broadcasts).toBe(2);
    expect(JSON.parse(kv.get('nowNextCache') ?? 'null')).toMatchObject({ reason: 'fresh' });
  });

  it('reloads the settings on a settings change only', async () => {
    const { hub, rest } = await started();
    await settle();
    rest.requests.length = 0;
    rest.always('GET /settings', ok(sampleSettings({ snoozeShortMin: 30 })));
    hub.onEvent(live({ type: 'entity.changed', payload: { type: 'task', id: ID.task, op: 'update' } }));
    await settle();
    expect(rest.requests).toHaveLength(0);
    hub.onEvent(live({ type: 'entity.changed', payload: { type: 'settings', id: ID.user, op: 'update' } }));
    await settle();
    expect(hub.snapshot().snoozeShortMin).toBe(30);
  });

  it('keeps the newer of two settings reloads when the older answers last', async () => {
    const { hub, rest } = await started();
    await settle();
    const older = rest.hold('GET /settings');
    const newer = rest.hold('GET /settings');
    const changed = live({ type: 'entity.changed', payload: { type: 'settings', id: ID.user, op: 'update' } });
    hub.onEvent(changed);
    hub.onEvent(changed);
    await settle();
    newer.release(ok(sampleSettings({ snoozeShortMin: 45 })));
    await settle();
    older.release(ok(sampleSettings({ snoozeShortMin: 30 })));
    await settle();
    expect(hub.snapshot().snoozeShortMin).toBe(45);
  });

  it('drops the events and settings of a session that has ended', async () => {
    const fake = await started();
    const socket = fake.sockets.last();
    const settings = fake.rest.hold('GET /settings');
    fake.rest.always('GET /me', ok(sampleUser({ locale: 'en' })));
    fake.hub.onEvent(live({ type: 'entity.changed', payload: { type: 'settings', id: ID.user, op: 'update' } }));
    await fake.hub.unpair();
    settings.release(ok(sampleSettings({ snoozeShortMin: 45 })));
    socket.handlers.onText(JSON.stringify({ type: 'now_next.updated', payload: sampleNowNext(), at: AT }));
    await settle();
    expect(fake.hub.snapshot()).toMatchObject({ locale: 'he', snoozeShortMin: 20 });
    expect(fake.hub.snapshot().live.nowNext).toBeNull();
  });
});

describe('snapshots that overtake each other on the way', () => {
  const newer = sampleNowNext({ computedAt: '2024-03-01T10:00:10.000Z', reason: 'newer' });
  const older = sampleNowNext({ computedAt: '2024-03-01T10:00:05.000Z', reason: 'older' });
  const greeting = sampleNowNext({ computedAt: '2024-03-01T10:00:00.000Z', reason: 'greeting' });
  type Started = Awaited<ReturnType<typeof started>>;
  const sources: Record<string, (fake: Started, snapshot: NowNext) => Promise<void>> = {
    'a live update': async ({ hub }, snapshot) => hub.onEvent(live({ type: 'now_next.updated', payload: snapshot })),
    'an action answer': async ({ hub, rest }, snapshot) => {
      rest.always('POST /now/actions', ok(snapshot));
      await hub.nowAction({ action: 'done' });
    },
    'the snapshot fetched after a focus outcome': async ({ hub, rest }, snapshot) => {
      rest.always(`POST /focus/${ID.session}/end`, ok({ session: endedSession, next: null }));
      rest.always('GET /now', ok(snapshot));
      await hub.endFocus(ID.session, 'done');
      await settle();
    },
  };
  const cachedReason = (fake: Started) => (JSON.parse(fake.kv.get('nowNextCache') ?? 'null') as NowNext | null)?.reason ?? null;

  it.each([
    ['a live update', 'an action answer'],
    ['an action answer', 'a live update'],
    ['a live update', 'the snapshot fetched after a focus outcome'],
    ['the snapshot fetched after a focus outcome', 'a live update'],
    ['an action answer', 'the snapshot fetched after a focus outcome'],
  ])('%s computed later wins over %s that arrives after it', async (first, late) => {
    const fake = await started();
    // The connection's first snapshot, which is always taken, has come before.
    fake.hub.onEvent(live({ type: 'now_next.updated', payload: greeting }));
    await sources[first]!(fake, newer);
    await sources[late]!(fake, older);
    expect(fake.hub.snapshot().live.nowNext?.reason).toBe('newer');
    // Only snapshots received live are stored, and never an older one over a newer.
    expect(cachedReason(fake)).toBe(first === 'a live update' ? 'newer' : 'greeting');
  });

  it('lets the snapshot stored at the last run give way to the first of a connection, then stores no older one', async () => {
    // Stored from a server whose clock ran ahead: it must not hold back what this server sends.
    const ahead = sampleNowNext({ computedAt: '2024-03-01T11:00:00.000Z', reason: 'ahead' });
    const fake = fakePlatform({ stored: { serverUrl: SERVER, deviceId: ID.device, nowNextCache: JSON.stringify(ahead) } });
    const hub = new HubService(fake.platform, await readCachedSnapshot(fake.kv));
    await hub.init();
    await settle();
    fake.sockets.accept();
    await settle();
    const push = async (snapshot: NowNext) => {
      fake.sockets.last().handlers.onText(JSON.stringify({ type: 'now_next.updated', payload: snapshot, at: AT }));
      await settle();
    };
    await push(newer);
    expect(hub.snapshot().live.nowNext?.reason).toBe('newer');
    await push(older);
    expect(hub.snapshot().live.nowNext?.reason).toBe('newer');
    expect(JSON.parse(fake.kv.get('nowNextCache') ?? 'null')).toMatchObject({ reason: 'newer' });
  });
});

describe('actions through the hub', () => {
  it('gives each main-window request the next number', async () => {
    const { hub, platform } = await started({ token: null });
    await hub.openMain({ view: 'coach', ask: 'What now?' });
    await hub.openMain({ view: 'today', plan: true });
    expect(hub.snapshot().mainRequest).toEqual({ view: 'today', plan: true, seq: 2 });
    expect(platform.openMain).toHaveBeenCalledTimes(2);
  });

  it('acknowledges a snooze with the short preset and settles the alert', async () => {
    const { hub, rest, platform } = await started();
    rest.always(`POST /reminders/${ID.reminder}/ack`, ok(sampleReminder({ state: 'acked' })));
    hub.onEvent(live({ type: 'reminder.fired', payload: { reminder: sampleReminder({ level: 'critical' }), actions: [] } }));
    await hub.ack(ID.reminder, 'snooze');
    await settle();
    expect(rest.of(`POST /reminders/${ID.reminder}/ack`)[0]?.body).toEqual({ action: 'snooze', preset: 'short' });
    expect(hub.snapshot().live.alert).toBeNull();
    expect(platform.hideAlert).toHaveBeenCalledTimes(1);
  });

  it('offers the alert’s own buttons again when its reminder comes back open after five minutes', async () => {
    const { hub, rest, platform } = await started();
    rest.always(`POST /reminders/${ID.reminder}/ack`, ok(sampleReminder({ state: 'acked' })));
    const reminder = sampleReminder({ level: 'critical', step: 0 });
    hub.onEvent(live({ type: 'reminder.fired', payload: { reminder, actions: ['on_my_way', 'cancel'] } }));
    await hub.ack(ID.reminder, 'on_my_way');
    await vi.advanceTimersByTimeAsync(5 * 60000 + 1000);
    const open = { id: ID.reminder, level: 'critical' as const, step: 0, message: reminder.message };
    hub.onEvent(live({ type: 'now_next.updated', payload: sampleNowNext({ openReminder: open }) }));
    await settle();
    expect(hub.snapshot().live.alert?.actions).toEqual(['on_my_way', 'cancel']);
    expect(platform.showAlert).toHaveBeenCalledTimes(2);
  });

  it.each(['nowAction', 'ack', 'quiet'] as const)('%s fails with "not paired" while unpaired', async (name) => {
    const { hub } = await started({ token: null });
    const calls = { nowAction: () => hub.nowAction({ action: 'done' }), ack: () => hub.ack(ID.reminder, 'done'), quiet: () => hub.quiet(60) };
    await expect(calls[name]()).rejects.toThrow('not paired');
  });

  it('answers a focus question even when ending the session fails, and passes the failure on', async () => {
    const { hub, rest } = await started();
    hub.onEvent(live({ type: 'focus.ended', payload: { sessionId: ID.session, taskId: null, title: null } }));
    rest.always(`POST /focus/${ID.session}/end`, offline);
    await expect(hub.endFocus(ID.session, 'done')).rejects.toMatchObject({ name: 'NetworkError' });
    expect(hub.snapshot().live.focusQuestion).toBeNull();
  });

  it('keeps the quiet end the server gave', async () => {
    const { hub, rest } = await started();
    rest.always('POST /quiet', ok({ until: '2024-03-01T11:00:00Z' }));
    await hub.quiet(60);
    expect(rest.of('POST /quiet')[0]?.body).toEqual({ minutes: 60 });
    expect(hub.snapshot().quietUntil).toBe('2024-03-01T11:00:00Z');
  });
});

describe('preferences', () => {
  it('changes the language at once while unpaired, and not at all when the server cannot be told', async () => {
    const unpaired = await started({ token: null });
    await unpaired.hub.setLocale('en');
    expect(unpaired.hub.snapshot().locale).toBe('en');

    const paired = await started();
    paired.rest.always('PATCH /me', offline);
    await expect(paired.hub.setLocale('en')).rejects.toMatchObject({ name: 'NetworkError' });
    expect(paired.hub.snapshot().locale).toBe('he');
    expect(paired.kv.get('locale')).toBe('he');
  });

  it.each([
    ['before the change was sent', 'before'],
    ['while the change was on its way', 'during'],
  ] as const)('keeps the language just picked over an account read sent %s', async (_, when) => {
    const { hub, rest, kv } = await started();
    const patch = rest.hold('PATCH /me');
    const read = () => hub.onEvent(live({ type: 'entity.changed', payload: { type: 'settings', id: ID.user, op: 'update' } }));
    let stale = when === 'before' ? rest.hold('GET /me') : null;
    if (stale) read();
    const picked = hub.setLocale('en');
    await settle();
    if (!stale) {
      stale = rest.hold('GET /me');
      read();
      await settle();
    }
    patch.release(ok(sampleUser({ locale: 'en' })));
    await picked;
    stale.release(ok(sampleUser({ locale: 'he' })));
    await settle();
    expect([hub.snapshot().locale, kv.get('locale')]).toEqual(['en', 'en']);

    // A read sent after the change stands: here the account was switched back elsewhere.
    read();
    await settle();
    expect([hub.snapshot().locale, kv.get('locale')]).toEqual(['he', 'he']);
  });

  it('lays appearance fields over the current record; an unknown value falls back to its default', async () => {
    const { hub, kv } = await started({ token: null, stored: { appearance: '{"theme":"dark","motion":"reduce","mascot":false}' } });
    await hub.setAppearance({ theme: 'blue' as never, mascot: true });
    expect(hub.snapshot().appearance).toEqual({ theme: 'system', motion: 'reduce', mascot: true });
    expect(JSON.parse(kv.get('appearance') ?? '{}')).toEqual(hub.snapshot().appearance);
  });

  it('changes only the given widget field, stores the settings and syncs the windows', async () => {
    const { hub, kv, platform } = await started({ token: null });
    const before = hub.snapshot().widgets;
    await hub.setWidgets({ today: { enabled: true } });
    expect(hub.snapshot().widgets).toEqual({ ...before, today: { ...before.today, enabled: true } });
    expect(JSON.parse(kv.get('widgets') ?? '{}')).toEqual(hub.snapshot().widgets);
    expect(platform.syncWidgets).toHaveBeenLastCalledWith(hub.snapshot().widgets);
  });

  it.each([
    [0.2, 0.4, '0.4'],
    [0.85, 0.85, '0.85'],
    [3, 1, '1'],
  ])('clamps opacity %s to %s and stores %s', async (value, expected, text) => {
    const { hub, kv } = await started({ token: null });
    await hub.setOpacity(value);
    expect(hub.snapshot().opacity).toBe(expected);
    expect(kv.get('opacity')).toBe(text);
  });

  it('keeps click-through as it was when the windows cannot follow', async () => {
    const { hub, platform } = await started({ token: null });
    platform.setClickThrough.mockRejectedValueOnce('no widget windows');
    await expect(hub.setClickThrough(true)).rejects.toBe('no widget windows');
    expect(hub.snapshot().clickThrough).toBe(false);
    await hub.setClickThrough(true);
    expect(hub.snapshot().clickThrough).toBe(true);
  });
});

describe('captures belong to the sign-in they were typed under', () => {
  const TOKEN_A2 = 'device-token-a-second-sign-in';
  const TOKEN_B = 'device-token-of-another-account';
  const USER_B = '01HV0000000000000000000099';
  const DEVICE_A2 = '01HV000000000000000000000A';
  const DEVICE_B = '01HV000000000000000000000B';

  type Started = Fake & { hub: HubService };

  /** A's session at start, the server taking no capture and GET /me answering as the case says. */
  async function sessionOfA(me: 'failing' | 'held') {
    const fake = fakePlatform();
    fake.rest.always('POST /capture', status(503));
    let answerMe = (_reply: Reply) => undefined as void;
    if (me === 'failing') fake.rest.always('GET /me', status(500));
    else answerMe = fake.rest.hold('GET /me').release;
    const hub = new HubService(fake.platform);
    await hub.init();
    fake.sockets.accept();
    await settle();
    return { ...fake, hub, answerMe };
  }

  /** A new sign-in on this computer, as the main window leaves it before calling `paired`. */
  async function signIn(fake: Started, token: string, deviceId: string, me: Reply) {
    fake.kv.set('deviceId', deviceId);
    fake.platform.tokenGet.mockResolvedValue(token);
    fake.rest.always('GET /me', me);
    await fake.hub.paired();
    fake.sockets.accept();
    await settle();
  }

  const textsSentWith = (fake: Fake, token: string) =>
    fake.rest
      .of('POST /capture')
      .filter((r) => r.headers.Authorization === `Bearer ${token}`)
      .map((r) => (r.body as { text: string }).text);

  it.each([
    { me: 'failing', then: [] },
    { me: 'answered late, after the sign-out', then: ['note of A'] },
    { me: 'answered after the capture', then: ['note of A'] },
  ] as const)('a capture typed before GET /me ($me) never goes out under another account; A gets it: $then', async ({ me, then }) => {
    const a = await sessionOfA(me === 'failing' ? 'failing' : 'held');
    await a.hub.capture('note of A');
    if (me === 'answered after the capture') a.answerMe(ok(sampleUser()));
    await settle();
    await a.hub.unpair();
    if (me === 'answered late, after the sign-out') a.answerMe(ok(sampleUser()));
    await settle();

    a.rest.always('POST /capture', ok(sampleCaptureResponse('ok')));
    await signIn(a, TOKEN_B, DEVICE_B, ok(sampleUser({ id: USER_B })));
    await expect(a.hub.capture('note of B')).resolves.toMatchObject({ status: 'sent' });
    await vi.advanceTimersByTimeAsync(FLUSH_INTERVAL_MS);
    expect(textsSentWith(a, TOKEN_B)).toEqual(['note of B']);
    expect(queueOf(a).map((i) => i.text)).toEqual(['note of A']);

    await a.hub.unpair();
    await signIn(a, TOKEN_A2, DEVICE_A2, ok(sampleUser()));
    await vi.advanceTimersByTimeAsync(FLUSH_INTERVAL_MS);
    expect(textsSentWith(a, TOKEN_A2)).toEqual(then);
  });

  it('a window retrying under its key after a sign-out does not send the earlier account’s text', async () => {
    const a = await sessionOfA('failing');
    const key = '6f1c1c3e-7d1a-4d8e-9f70-0c1d2e3f4a5b';
    await a.hub.capture('note of A', key);
    await a.hub.unpair();
    a.rest.always('POST /capture', ok(sampleCaptureResponse('ok')));
    await signIn(a, TOKEN_B, DEVICE_B, ok(sampleUser({ id: USER_B })));
    await expect(a.hub.capture('note of A', key)).resolves.toEqual({ status: 'queued' });
    expect(textsSentWith(a, TOKEN_B)).toEqual([]);
  });

  it('sends at connect and on the tick while GET /me keeps failing', async () => {
    const fake = await started({ connect: false });
    fake.rest.always('GET /me', status(500));
    fake.rest.always('POST /capture', status(503));
    await fake.hub.capture('one');
    fake.rest.always('POST /capture', ok(sampleCaptureResponse('ok')));
    fake.sockets.accept();
    await settle();
    expect(queueOf(fake)).toEqual([]);
    fake.rest.always('POST /capture', status(503));
    await fake.hub.capture('two');
    fake.rest.always('POST /capture', ok(sampleCaptureResponse('ok')));
    await vi.advanceTimersByTimeAsync(FLUSH_INTERVAL_MS);
    expect(queueOf(fake)).toEqual([]);
    expect(fake.hub.snapshot().queued).toBe(0);
  });

  it('a restart keeps the sign-in: what it queued goes out though GET /me fails', async () => {
    const fake = fakePlatform();
    fake.rest.always('POST /capture', status(503));
    fake.rest.always('GET /me', status(500));
    const hub = new HubService(fake.platform);
    await hub.init();
    await hub.capture('before the restart');
    const stored = fake.kv.get('captureQueue') ?? '';
    const again = fakePlatform({ stored: { serverUrl: SERVER, deviceId: ID.device, captureQueue: stored } });
    again.rest.always('GET /me', status(500));
    const restarted = new HubService(again.platform);
    await restarted.init();
    again.sockets.accept();
    await settle();
    expect(again.rest.of('POST /capture').map((r) => (r.body as { text: string }).text)).toEqual(['before the restart']);
  });

  it('the account’s captures from an earlier sign-in go as soon as GET /me names the account', async () => {
    const earlier = { key: 'k-00000001', text: 'typed under an earlier sign-in', queuedAt: AT, owner: `${SERVER} ${ID.user}` };
    const fake = fakePlatform({ stored: { serverUrl: SERVER, deviceId: ID.device, captureQueue: JSON.stringify([earlier]) } });
    const me = fake.rest.hold('GET /me');
    const hub = new HubService(fake.platform);
    await hub.init();
    fake.sockets.accept();
    await settle();
    expect(fake.rest.of('POST /capture')).toHaveLength(0);
    me.release(ok(sampleUser()));
    await settle();
    expect(fake.rest.of('POST /capture').map((r) => (r.body as { text: string }).text)).toEqual(['typed under an earlier sign-in']);
    expect(hub.snapshot().queued).toBe(0);
  });

  it('a capture typed signed out goes to the next sign-in', async () => {
    const fake = await started({ token: null });
    await fake.hub.capture('typed signed out');
    await signIn(fake, TOKEN_B, DEVICE_B, status(500));
    expect(textsSentWith(fake, TOKEN_B)).toEqual(['typed signed out']);
  });

  /** A ULID made at this time, as a sign-in answer carries its device id. */
  function ulidAt(ms: number): string {
    const alphabet = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';
    let time = '';
    for (let rest = ms, i = 0; i < 10; i++, rest = Math.floor(rest / 32)) time = alphabet[rest % 32] + time;
    return `${time}0000000000000000`;
  }

  it.each([
    ['after this sign-in was made', '2024-03-01T09:00:00.000Z', ['typed under this sign-in']],
    ['before this sign-in was made', '2024-02-01T09:00:00.000Z', []],
  ])('an older queue’s item without owner typed %s is sent, else it waits', async (_case, queuedAt, sent) => {
    const legacy = JSON.stringify([{ key: 'k-00000001', text: 'typed under this sign-in', queuedAt }]);
    const deviceId = ulidAt(Date.parse('2024-02-15T00:00:00Z'));
    const fake = await started({ stored: { serverUrl: SERVER, deviceId, captureQueue: legacy } });
    expect(fake.rest.of('POST /capture').map((r) => (r.body as { text: string }).text)).toEqual(sent);
    expect(fake.hub.snapshot().queued).toBe(1 - sent.length);
  });
});

describe('refusals during a flush', () => {
  it('tell the user with a notification that names the start of the text', async () => {
    const fake = await started({ connect: false });
    fake.rest.always('POST /capture', status(503));
    const text = 'Call the bank about the second card before Thursday, and ask for the fee';
    await fake.hub.capture(text);
    fake.rest.always('POST /capture', status(422, { error: { code: 'VALIDATION', message: 'no' } }));
    fake.sockets.accept();
    await settle();
    expect(queueOf(fake)).toEqual([]);
    expect(fake.platform.notify.mock.calls.map((c) => c[0])).toEqual([refusedCaptureNotice(text)]);
    expect(refusedCaptureNotice(text)).toContain('Call the bank about the second card');
  });
});

describe('signing out leaves nothing of the account in the state', () => {
  it('also when a restart of the session finds the token gone, as after the account’s deletion', async () => {
    const { hub, rest, platform, kv } = await started();
    hub.onEvent(live({ type: 'now_next.updated', payload: sampleNowNext() }));
    rest.always('POST /quiet', ok({ until: '2024-03-01T11:00:00Z' }));
    await hub.quiet(60);
    platform.tokenGet.mockResolvedValue(null);
    await hub.paired();
    expect(hub.snapshot()).toMatchObject({ paired: false, quietUntil: null, serverUrl: SERVER });
    expect(hub.snapshot().live.nowNext).toBeNull();
    expect(kv.get('nowNextCache')).toBeNull();
  });

  it('drops the quiet end, the breakdown request and the coach question', async () => {
    const { hub, rest } = await started();
    rest.always('POST /quiet', ok({ until: '2024-03-01T11:00:00Z' }));
    await hub.quiet(60);
    await hub.setBreakdownRequest({ taskId: ID.task, title: 'Private task' });
    await hub.openMain({ view: 'coach', ask: 'Private question' });
    await hub.unpair();
    expect(hub.snapshot()).toMatchObject({ quietUntil: null, breakdownRequest: null, mainRequest: { view: 'coach', seq: 1 } });
    expect(hub.snapshot().mainRequest).not.toHaveProperty('ask');
  });
});
