import { describe, expect, it } from 'vitest';
import { ApiClient, ApiError, type FetchFn } from '../../shared/api';
import type { Clock } from '../../shared/hooks/clock';
import type { KvStore } from '../../shared/storage';
import { captureOutbox, STUCK_AFTER_FAILURES, type CaptureSender, type FlushOptions, type QueuedCapture } from './captureOutbox';

const AT = '2024-03-01T10:00:00.000Z';
const clock: Clock = { now: () => new Date(AT) };

function memoryKv(): KvStore & { data: Map<string, string> } {
  const data = new Map<string, string>();
  return {
    data,
    get: (key) => data.get(key) ?? null,
    set: (key, value) => void data.set(key, value),
    remove: (key) => void data.delete(key),
  };
}

function keys(): () => string {
  let n = 0;
  return () => `key-${++n}`;
}

/** How the server answers one capture: a status and body, or no answer at all. */
type Reply = { status: number; body?: string } | 'no answer';

const TAKEN = JSON.stringify({
  captureId: '01HV0000000000000000000009',
  status: 'processed',
  created: [],
  reply: 'Noted',
  groupId: null,
});

/**
 * A server behind the real REST client: each text is answered by the next of its replies (201
 * with a capture record once they run out); every request is logged with its key.
 */
function server(replies: Record<string, Reply[]> = {}) {
  const requests: { text: string; key: string | undefined }[] = [];
  const fetch: FetchFn = async (_url, init) => {
    const text = (JSON.parse(init.body ?? '{}') as { text: string }).text;
    requests.push({ text, key: init.headers['Idempotency-Key'] });
    const reply = replies[text]?.shift() ?? { status: 201, body: TAKEN };
    if (reply === 'no answer') throw new TypeError('connection refused');
    return { status: reply.status, text: async () => reply.body ?? '' };
  };
  const api = new ApiClient('https://server.test', 'token', fetch);
  const send: CaptureSender = (item) => api.capture(item.text, item.key);
  return { send, requests, sent: () => requests.map((r) => r.text) };
}

/** Every item may go; refusals are noted. */
function everyItem(): FlushOptions & { refused: string[] } {
  const refused: string[] = [];
  return { refused, mayFlush: () => true, onRefused: (item) => void refused.push(item.text) };
}
const all = everyItem();

function queueOf(...texts: string[]) {
  const kv = memoryKv();
  const outbox = captureOutbox(kv, clock, keys());
  for (const text of texts) outbox.enqueue(text);
  return { kv, outbox, texts: () => outbox.items().map((i) => i.text) };
}

describe('captureOutbox flush', () => {
  it.each<[string, Reply, string[], string[]]>([
    ['refused for good (404)', { status: 404 }, ['a', 'b', 'c'], []],
    ['refused for good (422)', { status: 422, body: '{"error":{"code":"invalid","message":"x"}}' }, ['a', 'b', 'c'], []],
    ['answered 2xx with a body that is no capture record', { status: 201, body: '{"reply":7}' }, ['a', 'b'], ['b', 'c']],
    ['answered 2xx with a page that is no JSON', { status: 200, body: '<html>' }, ['a', 'b'], ['b', 'c']],
    ['answered 2xx with nothing', { status: 204 }, ['a', 'b'], ['b', 'c']],
    ['refused while signed out (401)', { status: 401 }, ['a', 'b'], ['b', 'c']],
    ['timed out by the server (408)', { status: 408 }, ['a', 'b'], ['b', 'c']],
    ['in conflict with a request under way (409)', { status: 409 }, ['a', 'b'], ['b', 'c']],
    ['too early (425)', { status: 425 }, ['a', 'b'], ['b', 'c']],
    ['rate limited (429)', { status: 429 }, ['a', 'b'], ['b', 'c']],
    ['failed by the server (503)', { status: 503 }, ['a', 'b'], ['b', 'c']],
    ['not answered', 'no answer', ['a', 'b'], ['b', 'c']],
  ])('of [a, b, c] where b is %s', async (_case, reply, sent, left) => {
    const { outbox, texts } = queueOf('a', 'b', 'c');
    const srv = server({ b: [reply] });
    await outbox.lane().flush(srv.send, all);
    expect(srv.sent()).toEqual(sent);
    expect(texts()).toEqual(left);
  });

  it('sends one item under the same key on every attempt', async () => {
    const { outbox, texts } = queueOf('a');
    const srv = server({ a: [{ status: 503 }, 'no answer'] });
    for (let i = 0; i < 3; i++) await outbox.lane().flush(srv.send, all);
    expect(srv.requests).toEqual([
      { text: 'a', key: 'key-1' },
      { text: 'a', key: 'key-1' },
      { text: 'a', key: 'key-1' },
    ]);
    expect(texts()).toEqual([]);
  });

  it('starts nothing while another flush of its lane runs: it answers that one’s report, and leaves what was queued meanwhile for the next', async () => {
    const { outbox, texts } = queueOf('a');
    const lane = outbox.lane();
    let release: () => void = () => undefined;
    const slow: CaptureSender = () => new Promise<void>((resolve) => (release = resolve));
    const first = lane.flush(slow, all);
    outbox.enqueue('b');
    const srv = server();
    const second = lane.flush(srv.send, all);
    release();
    expect(await second).toBe(await first);
    expect([...(await first).keys()]).toEqual(['key-1']);
    expect(srv.sent()).toEqual([]);
    expect(texts()).toEqual(['b']);
  });

  it.each<[string, Reply, Record<string, string>]>([
    ['taken', { status: 201, body: TAKEN }, { a: 'taken', b: 'taken', c: 'taken' }],
    ['refused for good', { status: 422 }, { a: 'taken', b: 'refused', c: 'taken' }],
    ['failed by the server', { status: 503 }, { a: 'taken', b: 'notTaken', c: 'notTaken' }],
    ['refused while signed out', { status: 401 }, { a: 'taken', b: 'notTaken', c: 'notTaken' }],
  ])('reports what became of each item it set out to send, where b is %s', async (_case, reply, outcomes) => {
    const { outbox } = queueOf('a', 'b', 'c');
    const report = await outbox.lane().flush(server({ b: [reply] }).send, all);
    const byText = Object.fromEntries(['a', 'b', 'c'].map((text, at) => [text, report.get(`key-${at + 1}`)?.kind]));
    expect(byText).toEqual(outcomes);
    expect(report.get('key-1')).toEqual({ kind: 'taken', answer: JSON.parse(TAKEN) });
  });

  it('does not wait for the flush of another lane', async () => {
    const { outbox, texts } = queueOf('a', 'b');
    const slow: CaptureSender = () => new Promise<void>(() => undefined);
    void outbox.lane().flush(slow, { ...all, mayFlush: (item) => item.text === 'a' });
    const srv = server();
    await outbox.lane().flush(srv.send, { ...all, mayFlush: (item) => item.text === 'b' });
    expect(srv.sent()).toEqual(['b']);
    expect(texts()).toEqual(['a']);
  });

  it('runs again after a flush that failed', async () => {
    const { outbox, texts } = queueOf('a');
    const lane = outbox.lane();
    await lane.flush(() => Promise.reject(new Error('bridge gone')), all);
    expect(texts()).toEqual(['a']);
    await lane.flush(server().send, all);
    expect(texts()).toEqual([]);
  });

  it('stops once its session has ended, and keeps what the server answered after that', async () => {
    const { outbox, texts } = queueOf('a', 'b', 'c');
    let ended = false;
    const refused: string[] = [];
    const sent: string[] = [];
    const sender: CaptureSender = async (item) => {
      sent.push(item.text);
      ended = true;
      throw new ApiError(422, 'VALIDATION', 'no');
    };
    await outbox.lane().flush(sender, { mayFlush: () => true, onRefused: (item) => void refused.push(item.text), current: () => !ended });
    expect([sent, refused, texts()]).toEqual([['a'], [], ['a', 'b', 'c']]);
  });
});

describe('captureOutbox sessions', () => {
  function mixed() {
    const kv = memoryKv();
    const outbox = captureOutbox(kv, clock, keys());
    outbox.enqueue('ann 1', { owner: 'ann' });
    outbox.enqueue('bob 1', { typedUnder: 'bob sign-in' });
    outbox.enqueue('ann 2', { typedUnder: 'ann sign-in' });
    return { outbox, texts: () => outbox.items().map((i) => i.text) };
  }
  const ann: FlushOptions = { mayFlush: (i) => i.owner === 'ann' || i.typedUnder === 'ann sign-in', onRefused: () => undefined };

  it('sends only what the session may send; the others wait in their place', async () => {
    const { outbox, texts } = mixed();
    const srv = server();
    await outbox.lane().flush(srv.send, ann);
    expect(srv.sent()).toEqual(['ann 1', 'ann 2']);
    expect(texts()).toEqual(['bob 1']);
  });

  it('stamps the matching items and keeps the order', () => {
    const { outbox } = mixed();
    outbox.stamp((i) => i.typedUnder === 'ann sign-in', { owner: 'ann' });
    expect(outbox.items().map((i) => [i.text, i.owner ?? null])).toEqual([
      ['ann 1', 'ann'],
      ['bob 1', null],
      ['ann 2', 'ann'],
    ]);
  });
});

describe('captureOutbox refusals', () => {
  it('tells of each item refused for good during a flush and sends the rest', async () => {
    const { outbox, texts } = queueOf('a', 'b', 'c');
    const options = everyItem();
    const srv = server({ b: [{ status: 422, body: '{"error":{"code":"invalid","message":"x"}}' }] });
    await outbox.lane().flush(srv.send, options);
    expect(options.refused).toEqual(['b']);
    expect(srv.sent()).toEqual(['a', 'b', 'c']);
    expect(texts()).toEqual([]);
  });

  it(`lets the others past an item the server keeps failing, after ${STUCK_AFTER_FAILURES} flushes`, async () => {
    const { outbox, texts } = queueOf('poison', 'a', 'b');
    const srv = server({ poison: Array.from({ length: 10 }, () => ({ status: 503 })) });
    for (let i = 0; i < STUCK_AFTER_FAILURES; i++) await outbox.lane().flush(srv.send, all);
    expect(srv.sent()).toEqual(['poison', 'poison', 'poison']);
    expect(texts()).toEqual(['poison', 'a', 'b']);
    outbox.enqueue('c');
    await outbox.lane().flush(srv.send, all);
    // Still tried first, in its place: it holds nothing back, and its place is kept.
    expect(srv.sent().slice(3)).toEqual(['poison', 'a', 'b', 'c']);
    expect(texts()).toEqual(['poison']);
  });

  it('reorders nothing when every item fails, however long it lasts', async () => {
    const { outbox, texts } = queueOf('a', 'b', 'c');
    const down: Reply[] = Array.from({ length: 20 }, () => ({ status: 503 }));
    const outage = server({ a: [...down], b: [...down], c: [...down] });
    for (let i = 0; i < 3 * STUCK_AFTER_FAILURES + 2; i++) await outbox.lane().flush(outage.send, all);
    expect(texts()).toEqual(['a', 'b', 'c']);
    const back = server();
    await outbox.lane().flush(back.send, all);
    expect(back.sent()).toEqual(['a', 'b', 'c']);
    expect(texts()).toEqual([]);
  });

  it.each<[string, Reply]>([
    ['a 5xx', { status: 500 }],
    ['a 429', { status: 429 }],
    ['a 409', { status: 409 }],
    ['no answer', 'no answer'],
    ['a 2xx that is no capture record', { status: 200, body: '<html>' }],
  ])('counts %s against the item, and the item keeps its place until it is stuck', async (_case, reply) => {
    const { outbox } = queueOf('x', 'y');
    await outbox.lane().flush(server({ x: [reply] }).send, all);
    expect(outbox.items().map((i) => i.failures ?? 0)).toEqual([1, 0]);
  });

  it.each<[string, Reply]>([
    ['a 401', { status: 401 }],
  ])('counts %s against no item: it says nothing about the text', async (_case, reply) => {
    const { outbox } = queueOf('x');
    for (let i = 0; i < STUCK_AFTER_FAILURES + 1; i++) await outbox.lane().flush(server({ x: [reply] }).send, all);
    expect(outbox.items()[0]?.failures).toBeUndefined();
  });

  it('tries every stuck item once per flush, whatever the failure, and stops them all on a 401', async () => {
    const kv = memoryKv();
    const stuck = STUCK_AFTER_FAILURES;
    kv.set('captureQueue', JSON.stringify([
      { key: 'k1', text: 'p', queuedAt: AT, failures: stuck },
      { key: 'k2', text: 'q', queuedAt: AT, failures: stuck },
    ]));
    const outbox = captureOutbox(kv, clock, keys());
    const failing = server({ p: [{ status: 503 }], q: [{ status: 503 }] });
    await outbox.lane().flush(failing.send, all);
    expect(failing.sent()).toEqual(['p', 'q']);
    const unreachable = server({ p: ['no answer'], q: ['no answer'] });
    await outbox.lane().flush(unreachable.send, all);
    expect(unreachable.sent()).toEqual(['p', 'q']);
    const refused = server({ p: [{ status: 401 }] });
    await outbox.lane().flush(refused.send, all);
    expect(refused.sent()).toEqual(['p']);
    expect(outbox.items().map((i) => i.text)).toEqual(['p', 'q']);
  });
});

describe('captureOutbox queue', () => {
  it('queues a text under a new key and the time of queuing, oldest first', () => {
    const { outbox, kv } = queueOf('a', 'b');
    expect(outbox.items()).toEqual([
      { key: 'key-1', text: 'a', queuedAt: AT },
      { key: 'key-2', text: 'b', queuedAt: AT },
    ]);
    expect(JSON.parse(kv.data.get('captureQueue') ?? '')).toEqual(outbox.items());
  });

  it("keeps the caller's key, and queues a text tried under that key only once", () => {
    const { outbox } = queueOf('a');
    const item = outbox.enqueue('b', { key: 'tried-before', owner: 'ann' });
    expect(item).toEqual({ key: 'tried-before', text: 'b', queuedAt: AT, owner: 'ann' });
    expect(outbox.enqueue('b', { key: 'tried-before', owner: 'ann' })).toEqual(item);
    expect(outbox.items().map((i) => i.key)).toEqual(['key-1', 'tried-before']);
  });

  it('removes one item by key and keeps the order of the rest', () => {
    const { outbox, texts } = queueOf('a', 'b', 'c');
    outbox.remove('key-2');
    expect(texts()).toEqual(['a', 'c']);
  });

  it('reads a queue stored without owners as it was, dropping unknown fields', async () => {
    const kv = memoryKv();
    const stored: QueuedCapture[] = [
      { key: 'k1', text: 'a', queuedAt: AT },
      { key: 'k2', text: 'b', queuedAt: AT },
    ];
    kv.set('captureQueue', JSON.stringify(stored.map((i) => ({ ...i, extra: 1 }))));
    const outbox = captureOutbox(kv, clock, keys());
    expect(outbox.items()).toEqual(stored);
    const srv = server();
    await outbox.lane().flush(srv.send, all);
    expect(srv.requests).toEqual([
      { text: 'a', key: 'k1' },
      { text: 'b', key: 'k2' },
    ]);
  });

  it('drops a damaged bookkeeping field, never the item', () => {
    const kv = memoryKv();
    kv.set('captureQueue', JSON.stringify([{ key: 'k1', text: 'a', queuedAt: AT, owner: 7, typedUnder: null, failures: 'x' }]));
    expect(captureOutbox(kv, clock, keys()).items()).toEqual([{ key: 'k1', text: 'a', queuedAt: AT }]);
  });

  const damaged: [string, unknown][] = [
    ['no object', null],
    ['a text', 'k9'],
    ['a record without queuedAt (another version’s)', { key: 'k9', text: 'b', createdAt: AT }],
    ['a record whose text is no text', { key: 'k9', text: 7, queuedAt: AT }],
  ];

  it.each(damaged)('sets aside an element that is %s: the captures beside it stay queued, in order, and are sent', async (_case, element) => {
    const kv = memoryKv();
    kv.set('captureQueue', JSON.stringify([{ key: 'k1', text: 'a', queuedAt: AT }, element, { key: 'k2', text: 'c', queuedAt: AT }]));
    const outbox = captureOutbox(kv, clock, keys());
    expect(outbox.items().map((i) => i.text)).toEqual(['a', 'c']);
    outbox.enqueue('d');
    expect(outbox.items().map((i) => i.text)).toEqual(['a', 'c', 'd']);
    const srv = server({ c: [{ status: 503 }] });
    await outbox.lane().flush(srv.send, all);
    expect(srv.sent()).toEqual(['a', 'c']);
    expect(outbox.items().map((i) => i.text)).toEqual(['c', 'd']);
    // Never sent, never dropped: every write keeps it as it was stored.
    expect(JSON.parse(kv.data.get('captureQueue') ?? '')).toContainEqual(element);
  });

  it.each([
    ['not JSON', '[{"key":'],
    ['not a list', '{"key":"k","text":"a","queuedAt":"x"}'],
  ])('keeps a stored queue that is %s as its text beside the next capture, and never sends it', async (_case, stored) => {
    const kv = memoryKv();
    kv.set('captureQueue', stored);
    const outbox = captureOutbox(kv, clock, keys());
    expect(outbox.items()).toEqual([]);
    outbox.enqueue('new');
    expect(JSON.parse(kv.data.get('captureQueue') ?? '')).toEqual([{ key: 'key-1', text: 'new', queuedAt: AT }, stored]);
    const srv = server();
    await outbox.lane().flush(srv.send, all);
    expect(srv.sent()).toEqual(['new']);
    expect(JSON.parse(kv.data.get('captureQueue') ?? '')).toEqual([stored]);
  });

  it('reads a missing or empty stored queue as empty and keeps nothing of it', () => {
    const kv = memoryKv();
    kv.set('captureQueue', '');
    const outbox = captureOutbox(kv, clock, keys());
    expect(outbox.items()).toEqual([]);
    outbox.enqueue('new');
    expect(JSON.parse(kv.data.get('captureQueue') ?? '')).toEqual([{ key: 'key-1', text: 'new', queuedAt: AT }]);
  });
});
