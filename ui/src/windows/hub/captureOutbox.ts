// Captured texts the server has not taken yet, kept in the shared store and sent again in order,
// each under the one idempotency key it was queued with.
import { isApiError } from '../../shared/api';
import type { Clock } from '../../shared/hooks/clock';
import { storageKeys, type KvStore } from '../../shared/storage';
import { isRecord } from '../../shared/untyped';
import { accountOf } from './captureOwner';

export type QueuedCapture = {
  /** Sent as `Idempotency-Key` on every attempt. */
  key: string;
  text: string;
  /** UTC ISO-8601 with milliseconds. */
  queuedAt: string;
  /** The account (user id) the text was typed under, once known (captureOwner). */
  owner?: string;
  /** The sign-in the text was typed under (signInTag), or SIGNED_OUT; absent in older queues. */
  typedUnder?: string;
  /** Attempts in flushes that the server did not take and did not refuse for good. */
  failures?: number;
};

export type EnqueueOptions = { key?: string; owner?: string | null; typedUnder?: string };

/** Sends one item; resolves with the server's answer once it has taken it. */
export type CaptureSender<A = unknown> = (item: QueuedCapture) => Promise<A>;

/**
 * What became of one item in a flush: taken, with the server's answer; refused for good and
 * removed; or still queued (the server may take it later, or the flush stopped before it).
 */
export type FlushOutcome<A = unknown> = { kind: 'taken'; answer: A } | { kind: 'refused'; failure: unknown } | { kind: 'notTaken' };

/** The outcome of every item a flush set out to send, by key. */
export type FlushReport<A = unknown> = ReadonlyMap<string, FlushOutcome<A>>;

export type FlushOptions = {
  /** Only these items are sent; the others wait in their place. */
  mayFlush: (item: QueuedCapture) => boolean;
  /** An item the server refused for good, removed from the queue. */
  onRefused: (item: QueuedCapture) => void;
  /** False once the session that flushes has ended: nothing more is sent, counted or told. */
  current?: () => boolean;
};

/** Flushes that never overlap one another; each sign-in has its own, so none waits for another's. */
export type FlushLane<A = unknown> = {
  /**
   * One flush and its report. While this lane's flush runs, nothing more is started: the caller
   * gets the report of the one running, which set out without what was queued after it began.
   */
  flush(sender: CaptureSender<A>, options: FlushOptions): Promise<FlushReport<A>>;
  /** Settles once the flush running on this lane, if any, has ended. */
  idle(): Promise<void>;
};

export type CaptureOutbox = {
  items(): QueuedCapture[];
  /** The item queued for the text; a failing store may not have kept it (see items). */
  enqueue(text: string, options?: EnqueueOptions): QueuedCapture;
  remove(key: string): void;
  /** Lays the fields over every item that matches; the order stays. */
  stamp(match: (item: QueuedCapture) => boolean, fields: Pick<QueuedCapture, 'owner' | 'typedUnder'>): void;
  lane<A = unknown>(): FlushLane<A>;
};

/** After this many attempts that the server did not take, an item no longer holds back the ones after it. */
export const STUCK_AFTER_FAILURES = 3;

// Unknown fields are dropped. The bookkeeping fields are read leniently: a damaged one is dropped,
// never the item.
type StoredItem = { key: string; text: string; queuedAt: string } & Record<string, unknown>;

function isStoredItem(item: unknown): item is StoredItem {
  return isRecord(item) && typeof item.key === 'string' && typeof item.text === 'string' && typeof item.queuedAt === 'string';
}

function readItem({ key, text, queuedAt, owner, typedUnder, failures }: StoredItem): QueuedCapture {
  return {
    key,
    text,
    queuedAt,
    ...(typeof owner === 'string' ? { owner: accountOf(owner) } : {}),
    ...(typeof typedUnder === 'string' ? { typedUnder } : {}),
    ...(typeof failures === 'number' && Number.isInteger(failures) && failures > 0 ? { failures } : {}),
  };
}

/**
 * The stored queue as far as it reads: its captures in order, and whatever is no capture (a bad
 * write, a record of another version) set aside. What is set aside is never sent, costs the
 * captures beside it nothing, and is written back as it was with every change, so nothing that
 * could not be read is lost by a write; a stored value that is no list at all is kept as its text.
 */
type StoredQueue = { items: QueuedCapture[]; setAside: unknown[] };

function parseQueue(stored: string | null): StoredQueue {
  if (stored === null || stored.trim() === '') return { items: [], setAside: [] };
  let value: unknown;
  try {
    value = JSON.parse(stored);
  } catch {
    return { items: [], setAside: [stored] };
  }
  if (value === null) return { items: [], setAside: [] };
  if (!Array.isArray(value)) return { items: [], setAside: [stored] };
  const items: QueuedCapture[] = [];
  const setAside: unknown[] = [];
  for (const element of value as unknown[]) {
    if (isStoredItem(element)) items.push(readItem(element));
    else setAside.push(element);
  }
  return { items, setAside };
}

// ---- What a failed send means for the item

/** 4xx statuses that refuse a capture only for now: it stays queued, as after a 5xx. */
const RETRIABLE_CLIENT_STATUSES: ReadonlySet<number> = new Set([401, 408, 409, 425, 429]);

/** The server refused the text for good; sending it again cannot succeed. */
export function isPermanentRefusal(failure: unknown): boolean {
  return (
    isApiError(failure) &&
    failure.status >= 400 &&
    failure.status <= 499 &&
    !RETRIABLE_CLIENT_STATUSES.has(failure.status)
  );
}

/**
 * What an attempt that the server did not take means:
 * - `refused`: refused for good; the item goes;
 * - `signedOut`: the session is refused (401); nothing more can be sent under it;
 * - `notNow`: anything else - a 5xx, 408, 409, 425 or 429, no answer, a time-out, a reset
 *   connection, or a 2xx whose body is no capture record (a captive portal's page, a proxy's).
 *   The item stays: only an answer the server shows it has taken removes a text, and the key
 *   makes sending it again safe.
 */
export function failureKind(failure: unknown): 'refused' | 'signedOut' | 'notNow' {
  if (isPermanentRefusal(failure)) return 'refused';
  if (isApiError(failure) && failure.status === 401) return 'signedOut';
  return 'notNow';
}

const mayBePassed = (item: QueuedCapture) => (item.failures ?? 0) >= STUCK_AFTER_FAILURES;

const NOT_TAKEN: FlushOutcome<never> = { kind: 'notTaken' };

// ---- The outbox

export function captureOutbox(kv: KvStore, clock: Clock, newKey: () => string): CaptureOutbox {
  const read = (): StoredQueue => parseQueue(kv.get(storageKeys.captureQueue));
  const items = (): QueuedCapture[] => read().items;
  /** Every change goes through here: the captures as changed, with what was set aside after them. */
  const update = (change: (queue: QueuedCapture[]) => QueuedCapture[]) => {
    const { items: queue, setAside } = read();
    kv.set(storageKeys.captureQueue, JSON.stringify([...change(queue), ...setAside]));
  };

  function enqueue(text: string, options: EnqueueOptions = {}): QueuedCapture {
    // A caller that tried this text before under its key must not queue it twice.
    const known = options.key === undefined ? undefined : items().find((item) => item.key === options.key);
    if (known) return known;
    const item: QueuedCapture = { key: options.key ?? newKey(), text, queuedAt: clock.now().toISOString() };
    if (typeof options.owner === 'string') item.owner = options.owner;
    if (options.typedUnder !== undefined) item.typedUnder = options.typedUnder;
    update((queue) => [...queue, item]);
    return item;
  }

  function remove(key: string): void {
    update((queue) => queue.filter((item) => item.key !== key));
  }

  function stamp(match: (item: QueuedCapture) => boolean, fields: Pick<QueuedCapture, 'owner' | 'typedUnder'>): void {
    if (items().some(match)) update((queue) => queue.map((item) => (match(item) ? { ...item, ...fields } : item)));
  }

  function countFailure(key: string): void {
    update((queue) => queue.map((item) => (item.key === key ? { ...item, failures: (item.failures ?? 0) + 1 } : item)));
  }

  /**
   * Sends the items this session may send, oldest first, never out of their order: an item the
   * server does not take stops the flush, so that what was typed later waits behind it. Only an
   * item that has failed so often that it looks like the one the server cannot take lets the
   * flush go on past it; when everything fails (an outage), the next item stops the flush in its
   * turn, and nothing is taken out of order. A 401 stops every send. What the flush did not
   * come to stays queued, and is reported so.
   */
  async function flush<A>(sender: CaptureSender<A>, { mayFlush, onRefused, current = () => true }: FlushOptions): Promise<FlushReport<A>> {
    const planned = items().filter(mayFlush);
    const report = new Map<string, FlushOutcome<A>>(planned.map((item) => [item.key, NOT_TAKEN]));
    for (const item of planned) {
      if (!current()) break;
      let outcome: { answer: A } | { failure: unknown };
      try {
        outcome = { answer: await sender(item) };
      } catch (failure) {
        outcome = { failure };
      }
      if ('answer' in outcome) {
        remove(item.key);
        report.set(item.key, { kind: 'taken', answer: outcome.answer });
        continue;
      }
      // The answer came after the session ended: the account's next session hears it again.
      if (!current()) break;
      const kind = failureKind(outcome.failure);
      if (kind === 'refused') {
        remove(item.key);
        report.set(item.key, { kind: 'refused', failure: outcome.failure });
        onRefused(item);
        continue;
      }
      if (kind === 'signedOut') break;
      countFailure(item.key);
      if (!mayBePassed(item)) break;
    }
    return report;
  }

  function lane<A>(): FlushLane<A> {
    let running: Promise<FlushReport<A>> | null = null;
    return {
      flush(sender, options) {
        if (running) return running;
        const run = flush(sender, options).finally(() => {
          running = null;
        });
        running = run;
        return run;
      },
      idle: () => (running ?? Promise.resolve()).then(
        () => undefined,
        () => undefined,
      ),
    };
  }

  return { items, enqueue, remove, stamp, lane };
}
