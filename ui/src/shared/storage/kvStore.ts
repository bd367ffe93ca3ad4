/** The one way pages read and write the shared local store. It never fails. */
export interface KvStore {
  /** The stored text, or null when absent or unreadable. */
  get(key: string): string | null;
  /** Stores the text; a full or unavailable store loses the write. */
  set(key: string, value: string): void;
  remove(key: string): void;
}

const pageStorage = (): Storage => globalThis.localStorage;

/** A store over the page's local storage; every call goes to storage, nothing is cached. */
export function kvStore(storage: () => Storage = pageStorage): KvStore {
  return {
    get(key) {
      try {
        return storage().getItem(key);
      } catch {
        return null;
      }
    },
    set(key, value) {
      try {
        storage().setItem(key, value);
      } catch {
        // A lost write reads back as the key's default.
      }
    },
    remove(key) {
      try {
        storage().removeItem(key);
      } catch {
        // Nothing to do: the value stays, and readers fall back as ever.
      }
    },
  };
}

/**
 * Reads a JSON value and passes it through a record check that returns the typed value or
 * throws; unparseable text or a failed check reads as null.
 */
export function readJson<T>(store: KvStore, key: string, check: (value: unknown) => T): T | null {
  const text = store.get(key);
  if (text === null) return null;
  try {
    return check(JSON.parse(text));
  } catch {
    return null;
  }
}
