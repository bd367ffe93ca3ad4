// Captured texts the server has not taken yet, kept in the shared store and sent again in order,
// each under the one idempotency key it was queued with.
import { isApiError } from '../../shared/api';
import { isContractError } from '../../shared/contract';
import { z } from '../../shared/contract/zod';
import type { Clock } from '../../shared/hooks/clock';
import { readJson, storageKeys, type KvStore } from '../../shared/storage';

export type QueuedCapture = {
  /** Sent as `Idempotency-Key` on every attempt. */
  key: string;
  text: string;
  /** UTC ISO-8601 with milliseconds. */
  queuedAt: string;
  /** The account the text was typed under; absent when typed signed out. */
  owner?: string;
};

export type EnqueueOptions = { key?: string; owner?: string | null };

export type CaptureSender = (item: QueuedCapture) => Promise<unknown>;

export type CaptureOutbox = {
  items(): QueuedCapture[];
  enqueue(text: string, options?: EnqueueOptions): QueuedCapture;
  remove(key: string): void;
  flush(sender: CaptureSender, owner: string | null): Promise<void>;
};

// Unknown fields are dropped; one element that does not fit makes the whole queue read as empty.
const QueueRecord = z.array(
  z.object({ key: z.string(), text: z.string(), queuedAt: z.string(), owner: z.nullish(z.string()) }),
);

function checkQueue(value: unknown): QueuedCapture[] {
  return QueueRecord.parse(value).map(({ owner, ...item }) => (typeof owner === 'string' ? { ...item, owner } : item));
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

/** Gone from the queue after this failure: refused for good or taken after all. */
export function endsAttempts(failure: unknown): boolean {
  return isPermanentRefusal(failure) || isTakenDespiteAnswer(failure);
}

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
    store([...queue, item]);
    return item;
  }

  function remove(key: string): void {
    store(items().filter((item) => item.key !== key));
  }

  /** Sends the items of `owner` and those typed signed out, oldest first; others wait their turn. */
  async function flush(sender: CaptureSender, owner: string | null): Promise<void> {
    if (flushing) return;
    flushing = true;
    try {
      const mine = items().filter((item) => item.owner === undefined || item.owner === owner);
      for (const item of mine) {
        try {
          await sender(item);
        } catch (failure) {
          if (!endsAttempts(failure)) return;
        }
        remove(item.key);
      }
    } finally {
      flushing = false;
    }
  }

  return { items, enqueue, remove, flush };
}
