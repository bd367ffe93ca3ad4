// Captured texts the server has not taken yet, kept in the shared store and sent again in order,
// each under the one idempotency key it was queued with.
import { isApiError } from '../../shared/api';
import { isContractError } from '../../shared/contract/contractError';
import type { Clock } from '../../shared/hooks/clock';
import { readJson, storageKeys, type KvStore } from '../../shared/storage';
import { isRecord } from '../../shared/untyped';

export type QueuedCapture = {
  /** Sent as `Idempotency-Key` on every attempt. */
  key: string;
  text: string;
  /** UTC ISO-8601 with milliseconds. */
  queuedAt: string;
  /** The account the text was typed under, once the server has named it (captureOwner). */
  owner?: string;
  /** The sign-in the text was typed under (signInTag), or SIGNED_OUT; absent in older queues. */
  typedUnder?: string;
  /** Flushes in a row that the server answered "not now" for this item. */
  failures?: number;
};

export type EnqueueOptions = { key?: string; owner?: string | null; typedUnder?: string };

export type CaptureSender = (item: QueuedCapture) => Promise<unknown>;

export type FlushOptions = {
  /** Only these items are sent; the others wait in their place. */
  mayFlush: (item: QueuedCapture) => boolean;
  /** An item the server refused for good, removed from the queue. */
  onRefused: (item: QueuedCapture) => void;
};

export type CaptureOutbox = {
  items(): QueuedCapture[];
  enqueue(text: string, options?: EnqueueOptions): QueuedCapture;
  remove(key: string): void;
  /** Lays the fields over every item that matches; the order stays. */
  stamp(match: (item: QueuedCapture) => boolean, fields: Pick<QueuedCapture, 'owner' | 'typedUnder'>): void;
  flush(sender: CaptureSender, options: FlushOptions): Promise<void>;
};

/** After this many "not now" answers in a row an item waits behind the rest. */
export const STUCK_AFTER_FAILURES = 3;

// Unknown fields are dropped; one element without the three texts makes the whole queue read as
// empty. The bookkeeping fields are read leniently: a damaged one is dropped, never the queue.
type StoredItem = { key: string; text: string; queuedAt: string } & Record<string, unknown>;

function isStoredItem(item: unknown): item is StoredItem {
  return isRecord(item) && typeof item.key === 'string' && typeof item.text === 'string' && typeof item.queuedAt === 'string';
}

function checkQueue(value: unknown): QueuedCapture[] {
  if (!Array.isArray(value) || !value.every(isStoredItem)) throw new TypeError('not a capture queue');
  return value.map(({ key, text, queuedAt, owner, typedUnder, failures }) => ({
    key,
    text,
    queuedAt,
    ...(typeof owner === 'string' ? { owner } : {}),
    ...(typeof typedUnder === 'string' ? { typedUnder } : {}),
    ...(typeof failures === 'number' && Number.isInteger(failures) && failures > 0 ? { failures } : {}),
  }));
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
 * The server answered 2xx, so it has the text, but the answer did not read as its record: the
 * REST client fails a body that is no JSON with the parse failure and any other with the check.
 */
export function isTakenDespiteAnswer(failure: unknown): boolean {
  return isContractError(failure) || failure instanceof SyntaxError;
}

/** The server answered, and asks for the item again later: the answers a poison item keeps giving. */
export function isRefusalForNow(failure: unknown): boolean {
  return isApiError(failure) && (failure.status >= 500 || (failure.status !== 401 && RETRIABLE_CLIENT_STATUSES.has(failure.status)));
}

const isStuck = (item: QueuedCapture) => (item.failures ?? 0) >= STUCK_AFTER_FAILURES;

// ---- The outbox

export function captureOutbox(kv: KvStore, clock: Clock, newKey: () => string): CaptureOutbox {
  let flushing = false;

  const items = (): QueuedCapture[] => readJson(kv, storageKeys.captureQueue, checkQueue) ?? [];
  const store = (queue: QueuedCapture[]) => kv.set(storageKeys.captureQueue, JSON.stringify(queue));

  function enqueue(text: string, options: EnqueueOptions = {}): QueuedCapture {
    const queue = items();
    // A caller that tried this text before under its key must not queue it twice.
    const known = options.key === undefined ? undefined : queue.find((item) => item.key === options.key);
    if (known) return known;
    const item: QueuedCapture = { key: options.key ?? newKey(), text, queuedAt: clock.now().toISOString() };
    if (typeof options.owner === 'string') item.owner = options.owner;
    if (options.typedUnder !== undefined) item.typedUnder = options.typedUnder;
    store([...queue, item]);
    return item;
  }

  function remove(key: string): void {
    store(items().filter((item) => item.key !== key));
  }

  function stamp(match: (item: QueuedCapture) => boolean, fields: Pick<QueuedCapture, 'owner' | 'typedUnder'>): void {
    const queue = items();
    if (queue.some(match)) store(queue.map((item) => (match(item) ? { ...item, ...fields } : item)));
  }

  function countFailure(key: string): void {
    store(items().map((item) => (item.key === key ? { ...item, failures: (item.failures ?? 0) + 1 } : item)));
  }

  /**
   * Sends the items this session may send, oldest first, then those stuck after repeated "not
   * now" answers. A fresh item that fails stops the flush, so the order holds; a stuck one is
   * tried once per flush and holds back nothing. No answer at all, or a 401, stops every send.
   */
  async function flush(sender: CaptureSender, { mayFlush, onRefused }: FlushOptions): Promise<void> {
    if (flushing) return;
    flushing = true;
    try {
      const mine = items().filter(mayFlush);
      const ordered = [...mine.filter((item) => !isStuck(item)), ...mine.filter(isStuck)];
      for (const item of ordered) {
        try {
          await sender(item);
        } catch (failure) {
          if (isPermanentRefusal(failure)) {
            remove(item.key);
            onRefused(item);
            continue;
          }
          if (!isTakenDespiteAnswer(failure)) {
            if (!isRefusalForNow(failure)) return;
            countFailure(item.key);
            if (isStuck(item)) continue;
            return;
          }
        }
        remove(item.key);
      }
    } finally {
      flushing = false;
    }
  }

  return { items, enqueue, remove, stamp, flush };
}
