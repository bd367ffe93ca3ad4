// The capture queue over sign-ins, restarts, outages and failing storage: every capture reaches
// its own account once, in the order it was typed, and none is stranded or lost unseen.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FetchFn } from '../../shared/api';
import { signInShown, type HubState, type SignInName } from '../../shared/hub';
import { submitSignIn } from '../main/signin/submitSignIn';
import { FLUSH_INTERVAL_MS, HubService } from './hubService';
import { STUCK_AFTER_FAILURES } from './captureOutbox';
import { fakePlatform, memoryKv, offline, ok, sampleCaptureResponse, sampleUser, status, type Reply, type Request } from './testing/fakePlatform';

const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  vi.setSystemTime(new Date('2024-03-01T10:00:00Z'));
});
afterEach(() => {
  vi.useRealTimers();
});

const ANN = '01HV00000000000000000000A1';
const BEA = '01HV00000000000000000000B1';
/** Device tokens as sign-in answers carry them: 40 characters at least. */
const token = (name: string) => `${name}-device-token-`.padEnd(48, 'x');

/** One computer: its store and keyring outlive each run of the hub on it. */
function computer() {
  const kv = memoryKv({});
  const keyring = { token: null as string | null, deleteFails: false };
  return { kv, keyring };
}
type Computer = ReturnType<typeof computer>;

/** One run of the hub on the computer, started as at boot; the live channel is up unless told. */
async function run(pc: Computer, server: Record<string, Reply> = {}, connect = true) {
  const fake = fakePlatform({ kv: pc.kv });
  for (const [route, reply] of Object.entries(server)) fake.rest.always(route, reply);
  fake.platform.tokenGet.mockImplementation(async () => pc.keyring.token);
  fake.platform.tokenDelete.mockImplementation(async () => {
    if (pc.keyring.deleteFails) throw new Error('keyring locked');
    pc.keyring.token = null;
  });
  const hub = new HubService(fake.platform);
  await hub.init();
  await settle();
  if (connect && hub.snapshot().paired) await up(fake);
  return { ...fake, hub };
}
type Run = Awaited<ReturnType<typeof run>>;

/** Opens every connect under way: a session stopped before its own was answered leaves one behind. */
async function up(fake: Pick<Run, 'sockets'>) {
  await fake.sockets.acceptAll(settle);
}

/**
 * A sign-in through the main window's form, answered as a server answers it, then the live
 * channel up; GET /me answers as `me` says from then on, by default with the user signed in.
 */
async function signIn(pc: Computer, at: Run, who: { server: string; user: string; token: string; device: string }, me?: Reply) {
  at.rest.always('GET /me', me ?? ok(sampleUser({ id: who.user })));
  const answer = { user: sampleUser({ id: who.user }), deviceId: who.device, token: who.token };
  const fetch: FetchFn = async () => ({ status: 200, text: async () => JSON.stringify(answer) });
  const outcome = await submitSignIn(
    'signIn',
    { server: who.server, email: 'a@b.test', password: 'p', name: '', code: '' },
    {
      kv: pc.kv,
      fetch,
      locale: 'he',
      userAgent: 'Linux',
      storeToken: async (value) => void (pc.keyring.token = value),
      complete: () => at.hub.paired(),
      setLocale: (locale) => at.hub.setLocale(locale),
    },
  );
  expect(outcome).toEqual({ kind: 'signedIn' });
  await up(at);
}

/** As an earlier version's sign-in leaves the computer: token, address and device id, no account beside them. */
function signedInByAnEarlierVersion(pc: Computer, who: { server: string; token: string; device: string }) {
  pc.keyring.token = who.token;
  pc.kv.set('serverUrl', who.server);
  pc.kv.set('deviceId', who.device);
}

const sentWith = (fake: Run, bearer: string) =>
  fake.rest
    .of('POST /capture')
    .filter((r) => r.headers.Authorization === `Bearer ${bearer}`)
    .map((r) => (r.body as { text: string }).text);

const queuedTexts = (pc: Computer) => (JSON.parse(pc.kv.get('captureQueue') ?? '[]') as { text: string }[]).map((i) => i.text);

const taken = ok(sampleCaptureResponse('ok'));

/** The sign-in as a window sees it now: by the name the hub state gives it. */
const seenNow = (at: Run): SignInName => signInShown(at.hub.snapshot());

describe('a capture belongs to its account from the moment it is typed', () => {
  const ann1 = { server: 'https://server.test', user: ANN, token: token('ann-1'), device: '01HV00000000000000000000D1' };
  const ann2 = { ...ann1, token: token('ann-2'), device: '01HV00000000000000000000D2' };
  const bea = { server: 'https://server.test', user: BEA, token: token('bea'), device: '01HV00000000000000000000D3' };
  const serverDown = { 'POST /capture': offline, 'GET /me': offline, 'POST /auth/sign-out': offline };

  it.each([
    ['the next start’s session check answers 401', 'restart'],
    ['the user signs out before the server is back', 'sign-out'],
  ] as const)('a capture typed in a run started offline reaches the account once it signs in again after %s', async (_case, how) => {
    const pc = computer();
    let at = await run(pc);
    await signIn(pc, at, ann1);
    at = await run(pc, serverDown, false);
    await expect(at.hub.capture('buy milk')).resolves.toEqual({ status: 'queued' });

    if (how === 'restart') {
      at = await run(pc, { 'GET /me': status(401) });
      expect(at.hub.snapshot().paired).toBe(false);
    } else {
      await at.hub.unpair();
    }
    at.rest.always('POST /capture', taken);
    await signIn(pc, at, ann2);
    expect(sentWith(at, ann2.token)).toEqual(['buy milk']);
    expect(at.hub.snapshot().queued).toBe(0);
  });

  it.each([
    ['http://server.test', 'https://server.test'],
    ['server.test:8443', 'server.test'],
    ['127.0.0.1:8787', 'localhost:8787'],
  ])('typed under a sign-in at %s, it goes once the account signs in at %s', async (first, second) => {
    const pc = computer();
    // GET /me never answers: the account can only come from the sign-in.
    const at = await run(pc);
    await signIn(pc, at, { ...ann1, server: first }, status(500));
    at.rest.always('POST /capture', offline);
    await at.hub.capture('buy milk');
    await at.hub.unpair();
    at.rest.always('POST /capture', taken);
    await signIn(pc, at, { ...ann2, server: second }, status(500));
    expect(sentWith(at, ann2.token)).toEqual(['buy milk']);
  });

  it.each([
    ['the device id is gone from the store', 'removed'],
    ['the refused session’s token could not be deleted', 'kept token'],
  ] as const)('a run in which %s still types under the account', async (_case, how) => {
    const pc = computer();
    let at = await run(pc);
    await signIn(pc, at, ann1);
    if (how === 'removed') {
      pc.kv.remove('deviceId');
    } else {
      pc.keyring.deleteFails = true;
      at = await run(pc, { 'GET /me': status(401) });
      expect(pc.keyring.token).toBe(ann1.token);
    }
    at = await run(pc, serverDown, false);
    await at.hub.capture('buy milk');
    // The next start: the server is back, and the same account's token works again or is replaced.
    at = await run(pc, { 'GET /me': status(401) });
    pc.keyring.deleteFails = false;
    if (at.hub.snapshot().paired) await at.hub.unpair();
    await signIn(pc, at, ann2);
    expect(sentWith(at, ann2.token)).toEqual(['buy milk']);
  });

  it('a sign-in that stored no account learns it from the server once, and keeps it for the next runs', async () => {
    const pc = computer();
    signedInByAnEarlierVersion(pc, ann1);
    await run(pc, { 'GET /me': ok(sampleUser({ id: ANN })) });
    // The record is written once the token's digest is made, off the timers' clock.
    await vi.waitFor(() => expect(pc.kv.get('account')).toContain(ANN));
    let at = await run(pc, serverDown, false);
    await at.hub.capture('buy milk');
    at = await run(pc, { 'GET /me': status(401) });
    await signIn(pc, at, ann2);
    expect(sentWith(at, ann2.token)).toEqual(['buy milk']);
  });

  it('never reaches another account signed in after it, and reaches its own when it is back', async () => {
    const pc = computer();
    const at = await run(pc);
    await signIn(pc, at, ann1);
    for (const [route, reply] of Object.entries(serverDown)) at.rest.always(route, reply);
    await at.hub.capture('note of ann');
    await at.hub.unpair();
    at.rest.always('POST /capture', taken);
    await signIn(pc, at, bea);
    await minutes(at, 1);
    expect(sentWith(at, bea.token)).toEqual([]);
    expect(queuedTexts(pc)).toEqual(['note of ann']);

    await at.hub.unpair();
    await signIn(pc, at, ann2);
    expect(sentWith(at, ann2.token)).toEqual(['note of ann']);
  });

  it('an account stored beside another token is not taken for that token’s', async () => {
    const pc = computer();
    const at = await run(pc);
    await signIn(pc, at, ann1);
    for (const [route, reply] of Object.entries(serverDown)) at.rest.always(route, reply);
    await at.hub.capture('note of ann');
    // A sign-in that stores its token and device but leaves the stored account as it was, as an
    // earlier version of the main window does.
    pc.keyring.token = bea.token;
    pc.kv.set('deviceId', bea.device);
    at.rest.always('GET /me', status(500));
    at.rest.always('POST /capture', taken);
    await at.hub.paired();
    await up(at);
    await minutes(at, 1);
    expect(sentWith(at, bea.token)).toEqual([]);
    expect(queuedTexts(pc)).toEqual(['note of ann']);
  });
});

describe('a text handed over after its sign-in has ended stays its account’s', () => {
  const ann1 = { server: 'https://server.test', user: ANN, token: token('ann-1'), device: '01HV00000000000000000000D1' };
  const ann2 = { ...ann1, token: token('ann-2'), device: '01HV00000000000000000000D2' };
  const bea = { server: 'https://server.test', user: BEA, token: token('bea'), device: '01HV00000000000000000000D3' };


  const endings = {
    'a sign-out': (at: Run) => at.hub.unpair(),
    'a session check the server refuses': async (at: Run) => {
      at.rest.always('GET /me', status(401));
      await at.hub.checkSession();
    },
  };

  it.each([
    ['a sign-out', 'while nobody is signed in'],
    ['a sign-out', 'while another account is signed in'],
    ['a session check the server refuses', 'while nobody is signed in'],
    ['a session check the server refuses', 'while another account is signed in'],
  ] as const)('ended by %s and handed over %s, it never reaches that account, and reaches its own once it signs in again', async (ending, when) => {
    const pc = computer();
    const at = await run(pc, { 'POST /capture': taken });
    await signIn(pc, at, ann1);
    const typedUnder = seenNow(at);
    await endings[ending](at);
    if (when === 'while another account is signed in') await signIn(pc, at, bea);
    await expect(at.hub.capture('a private thought of ann', 'dump-key-1', typedUnder)).resolves.toEqual({ status: 'queued' });
    if (when === 'while nobody is signed in') await signIn(pc, at, bea);
    await minutes(at, 1);
    expect(sentWith(at, bea.token)).toEqual([]);
    expect(queuedTexts(pc)).toEqual(['a private thought of ann']);

    await at.hub.unpair();
    await signIn(pc, at, ann2);
    await minutes(at, 1);
    expect(sentWith(at, ann2.token)).toEqual(['a private thought of ann']);
    expect(at.rest.of('POST /capture').map((r) => r.headers['Idempotency-Key'])).toEqual(['dump-key-1']);
    expect(queuedTexts(pc)).toEqual([]);
  });

  it('handed over while its sign-in is still held, it is sent at once under that sign-in', async () => {
    const pc = computer();
    const at = await run(pc, { 'POST /capture': taken });
    await signIn(pc, at, ann1);
    await expect(at.hub.capture('buy milk', 'dump-key-1', seenNow(at))).resolves.toEqual({ status: 'sent', reply: 'ok' });
    expect(sentWith(at, ann1.token)).toEqual(['buy milk']);
  });

  it('typed while nobody was signed in, it goes to the next sign-in as before', async () => {
    const pc = computer();
    const at = await run(pc, { 'POST /capture': taken });
    await at.hub.capture('typed signed out', 'key-signed-out', seenNow(at));
    await signIn(pc, at, bea);
    expect(sentWith(at, bea.token)).toEqual(['typed signed out']);
  });

  it('typed under a sign-in whose account the server never named, it goes under no other sign-in', async () => {
    const pc = computer();
    signedInByAnEarlierVersion(pc, ann1);
    const at = await run(pc, { 'GET /me': status(500), 'POST /capture': taken });
    const typedUnder = seenNow(at);
    await at.hub.unpair();
    await at.hub.capture('a private thought', 'dump-key-1', typedUnder);
    await signIn(pc, at, bea);
    await at.hub.unpair();
    await signIn(pc, at, ann2);
    await minutes(at, 1);
    expect(at.rest.of('POST /capture')).toEqual([]);
    expect(queuedTexts(pc)).toEqual(['a private thought']);
  });

  it('typed under a sign-in this run never held, it goes only under that sign-in', async () => {
    const pc = computer();
    const at = await run(pc, { 'POST /capture': taken });
    await signIn(pc, at, bea);
    // A window older than this hub page names the sign-in by its server and device id.
    const elsewhere: SignInName = `${ann1.server} ${ann2.device}`;
    await expect(at.hub.capture('a private thought', 'dump-key-1', elsewhere)).resolves.toEqual({ status: 'queued' });
    await minutes(at, 1);
    expect(sentWith(at, bea.token)).toEqual([]);
    await at.hub.unpair();
    await signIn(pc, at, ann2);
    expect(sentWith(at, ann2.token)).toEqual(['a private thought']);
  });
});

describe('two sign-ins never share a name', () => {
  const ann = { server: 'https://server.test', user: ANN, token: token('ann-1'), device: '01HV00000000000000000000D1' };
  const annAgain = { ...ann, token: token('ann-2'), device: '01HV00000000000000000000D2' };
  const bea = { server: 'https://server.test', user: BEA, token: token('bea'), device: '01HV00000000000000000000D3' };

  /** A store that loses every write of the device id, and its removals too when `removals` says so. */
  function losingDeviceIds(pc: Computer, removals: boolean) {
    const { set, remove } = pc.kv;
    pc.kv.set = (key, value) => (key === 'deviceId' ? undefined : set(key, value));
    if (removals) pc.kv.remove = (key) => (key === 'deviceId' ? undefined : remove(key));
  }

  it.each([
    ['no device id is stored', null],
    ['the store keeps an earlier sign-in’s device id', '01HV00000000000000000000D0'],
  ] as const)('when %s, a text handed over after its sign-in ended reaches only its own account', async (_case, leftOver) => {
    const pc = computer();
    if (leftOver) pc.kv.set('deviceId', leftOver);
    losingDeviceIds(pc, leftOver !== null);
    const at = await run(pc, { 'POST /capture': taken });
    await signIn(pc, at, ann);
    const annName = nameNow(at);
    await at.hub.unpair();
    await signIn(pc, at, bea);
    const beaName = nameNow(at);
    expect(beaName).not.toBe(annName);
    // The brain dump's request failed late: it hands the text over under the sign-in it was typed in.
    await expect(at.hub.capture('a private thought of ann', 'dump-key-1', annName)).resolves.toEqual({ status: 'queued' });
    await minutes(at, 1);
    expect(sentWith(at, bea.token)).toEqual([]);

    await at.hub.unpair();
    await signIn(pc, at, annAgain);
    await minutes(at, 1);
    expect(sentWith(at, annAgain.token)).toEqual(['a private thought of ann']);
    expect(queuedTexts(pc)).toEqual([]);
  });

  it('keeps the name of a sign-in started again, though no device id was stored', async () => {
    const pc = computer();
    losingDeviceIds(pc, false);
    const at = await run(pc, { 'POST /capture': taken });
    await signIn(pc, at, ann);
    const name = nameNow(at);
    await at.hub.paired();
    expect(nameNow(at)).toBe(name);
  });

  it('names in every state it broadcasts only a sign-in it holds, also while signing out and in', async () => {
    const pc = computer();
    const at = await run(pc, { 'POST /capture': taken });
    const states: HubState[] = [];
    at.hub.subscribe((state) => states.push(state));
    await signIn(pc, at, ann);
    const annName = nameNow(at);
    await at.hub.unpair();
    await signIn(pc, at, bea);
    const beaName = nameNow(at);
    await at.hub.unpair();
    expect(new Set(states.map((s) => (s.paired ? s.signIn : `unpaired ${s.signIn}`)))).toEqual(new Set([annName, beaName, 'unpaired null']));
  });

  /** The name of the sign-in held now; there is one. */
  function nameNow(at: Run): SignInName {
    const name = seenNow(at);
    expect(name).toEqual(expect.any(String));
    return name;
  }
});

describe('an answer that cannot be read keeps the capture', () => {
  it.each([
    ['a record of something else', ok({ unexpected: true })],
    ['a web page', status(200, '<html><body>Sign in to the Wi-Fi</body></html>')],
    ['nothing', status(204)],
  ])('a 2xx answer with %s leaves the text queued for the next flush, under the same key', async (_case, reply) => {
    const pc = computer();
    pc.keyring.token = token('ann-1');
    pc.kv.set('serverUrl', 'https://server.test');
    const at = await run(pc);
    at.rest.once('POST /capture', reply);
    await expect(at.hub.capture('buy milk')).resolves.toEqual({ status: 'queued' });
    expect(queuedTexts(pc)).toEqual(['buy milk']);
    await minutes(at, 1);
    const keys = at.rest.of('POST /capture').map((r) => r.headers['Idempotency-Key']);
    expect(keys).toHaveLength(2);
    expect(new Set(keys).size).toBe(1);
    expect(queuedTexts(pc)).toEqual([]);
  });
});

/** A signed-in run with its channel up; the server answers captures as `capture` says. */
async function signedIn(capture: Reply = taken) {
  const pc = computer();
  pc.keyring.token = token('ann-1');
  pc.kv.set('serverUrl', 'https://server.test');
  const at = await run(pc, { 'POST /capture': capture });
  return { pc, at };
}

/** Flush ticks pass, the server keeping the live channel alive meanwhile. */
async function minutes(at: Run, count: number) {
  for (let i = 0; i < count; i++) {
    at.sockets.last().handlers.onText('{"type":"keep-alive"}');
    await vi.advanceTimersByTimeAsync(FLUSH_INTERVAL_MS);
  }
}

const attempted = (at: Run) => at.rest.of('POST /capture').map((r) => (r.body as { text: string }).text);

describe('the order holds', () => {
  it('through an outage in which every capture fails: once the server is back they go as typed', async () => {
    const { pc, at } = await signedIn(status(503));
    for (const text of ['buy milk', 'call mom', 'cancel the milk']) await at.hub.capture(text);
    await minutes(at, STUCK_AFTER_FAILURES + 3);
    expect(queuedTexts(pc)).toEqual(['buy milk', 'call mom', 'cancel the milk']);
    const before = at.rest.of('POST /capture').length;
    at.rest.always('POST /capture', taken);
    await minutes(at, 1);
    expect(attempted(at).slice(before)).toEqual(['buy milk', 'call mom', 'cancel the milk']);
    expect(queuedTexts(pc)).toEqual([]);
  });

  it('a capture typed while earlier ones wait goes after them, though the server takes it at once', async () => {
    const { pc, at } = await signedIn(status(503));
    await at.hub.capture('buy milk');
    at.rest.always('POST /capture', taken);
    await at.hub.capture('cancel the milk');
    await settle();
    expect(attempted(at)).toEqual(['buy milk', 'buy milk', 'cancel the milk']);
    expect(queuedTexts(pc)).toEqual([]);
    expect(at.hub.snapshot().queued).toBe(0);
  });
});

describe('a capture typed behind earlier ones answers what became of it in its turn', () => {
  const textOf = (request: Request) => (request.body as { text: string }).text;
  /** The server's reply names the text it took. */
  const takesEach = (request: Request) => ok(sampleCaptureResponse(`noted: ${textOf(request)}`));
  const refused = status(422, { error: { code: 'VALIDATION', message: 'no' } });

  it.each<[string, Reply | typeof takesEach, object, 'resolves' | 'rejects', string[]]>([
    ['takes it', takesEach, { status: 'sent', reply: 'noted: cancel the milk' }, 'resolves', []],
    ['refuses it for good', refused, { status: 422 }, 'rejects', []],
    ['is still down for it', status(503), { status: 'queued' }, 'resolves', ['cancel the milk']],
    ['never answers it', offline, { status: 'queued' }, 'resolves', ['cancel the milk']],
  ])('while the server %s, once the earlier one is taken', async (_case, later, answer, settles, left) => {
    const { pc, at } = await signedIn(status(503));
    await at.hub.capture('buy milk');
    at.rest.always('POST /capture', (request) => (textOf(request) === 'buy milk' ? taken : typeof later === 'function' ? later(request) : later));
    const outcome = at.hub.capture('cancel the milk');
    if (settles === 'rejects') await expect(outcome).rejects.toMatchObject(answer);
    else await expect(outcome).resolves.toEqual(answer);
    expect(attempted(at)).toEqual(['buy milk', 'buy milk', 'cancel the milk']);
    expect(queuedTexts(pc)).toEqual(left);
    expect(at.hub.snapshot().queued).toBe(left.length);
    // What the window was answered is all the user is told.
    expect(at.platform.notify).not.toHaveBeenCalled();
  });

  it('through an outage it answers "queued", and the captures go in the order typed once the server is back', async () => {
    const { pc, at } = await signedIn(status(503));
    await at.hub.capture('buy milk');
    await expect(at.hub.capture('call mom')).resolves.toEqual({ status: 'queued' });
    await expect(at.hub.capture('cancel the milk')).resolves.toEqual({ status: 'queued' });
    await minutes(at, STUCK_AFTER_FAILURES + 1);
    expect(queuedTexts(pc)).toEqual(['buy milk', 'call mom', 'cancel the milk']);
    const before = attempted(at).length;
    at.rest.always('POST /capture', takesEach);
    await expect(at.hub.capture('then this')).resolves.toEqual({ status: 'sent', reply: 'noted: then this' });
    expect(attempted(at).slice(before)).toEqual(['buy milk', 'call mom', 'cancel the milk', 'then this']);
    expect(queuedTexts(pc)).toEqual([]);
  });

  it('one typed while a flush that set out without it is on its way waits for the next, and answers its own reply', async () => {
    const { pc, at } = await signedIn(status(503));
    await at.hub.capture('buy milk');
    const held = at.rest.hold('POST /capture');
    at.rest.always('POST /capture', takesEach);
    const first = at.hub.capture('call mom');
    await settle();
    const second = at.hub.capture('cancel the milk');
    await settle();
    held.release(taken);
    await expect(first).resolves.toEqual({ status: 'sent', reply: 'noted: call mom' });
    await expect(second).resolves.toEqual({ status: 'sent', reply: 'noted: cancel the milk' });
    expect(attempted(at)).toEqual(['buy milk', 'buy milk', 'call mom', 'cancel the milk']);
    expect(queuedTexts(pc)).toEqual([]);
  });
});

describe('no capture stalls the queue', () => {
  it.each([
    ['never answers it', offline],
    ['answers it with a page that is no capture record', status(200, '<html>')],
    ['keeps failing it', status(503)],
  ])('while the server %s, the captures after it go all the same', async (_case, reply) => {
    const { pc, at } = await signedIn(status(503));
    await at.hub.capture('poison');
    await at.hub.capture('call mom');
    // The server is back, and takes every capture but the one.
    at.rest.always('POST /capture', (request) => ((request.body as { text: string }).text === 'poison' ? reply : taken));
    await minutes(at, STUCK_AFTER_FAILURES + 1);
    expect(queuedTexts(pc)).toEqual(['poison']);
    await at.hub.capture('typed later');
    await settle();
    expect(queuedTexts(pc)).toEqual(['poison']);
    expect(at.hub.snapshot().queued).toBe(1);
  });

  it('a capture that cannot be stored is not answered "queued": it is sent, or the call fails', async () => {
    const { pc, at } = await signedIn(offline);
    const set = pc.kv.set;
    pc.kv.set = (key, value) => (key === 'captureQueue' ? undefined : set(key, value));
    await expect(at.hub.capture('buy milk')).rejects.toThrow();
    at.rest.always('POST /capture', taken);
    await expect(at.hub.capture('buy milk')).resolves.toEqual({ status: 'sent', reply: 'ok' });
  });

  it('a new sign-in’s first flush goes at once while the previous sign-in’s flush still waits for the server', async () => {
    const { pc, at } = await signedIn(status(503));
    await at.hub.capture('of the first sign-in');
    const held = at.rest.hold('POST /capture');
    await minutes(at, 1);
    at.rest.always('POST /auth/sign-out', status(204));
    await at.hub.unpair();
    await at.hub.capture('typed signed out');
    at.rest.always('POST /capture', taken);
    at.rest.always('GET /me', ok(sampleUser({ id: BEA })));
    pc.keyring.token = token('bea');
    await at.hub.paired();
    await up(at);
    expect(sentWith(at, token('bea'))).toEqual(['typed signed out']);
    held.release(status(503));
    await settle();
  });

  it('after a sign-out no notice names a text of the account signed out', async () => {
    const { at } = await signedIn(status(503));
    await at.hub.capture('private text of ann');
    const held = at.rest.hold('POST /capture');
    await minutes(at, 1);
    await at.hub.unpair();
    held.release(status(422, { error: { code: 'VALIDATION', message: 'no' } }));
    await settle();
    expect(at.platform.notify).not.toHaveBeenCalled();
  });
});
