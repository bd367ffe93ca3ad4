// What the user typed outlives the element that shows it. An editor keeps its text (and whether it
// is open) in the nearest keep, under a name, instead of in its own state: a row mounted afresh in
// another group, a card closed and opened again, or a view left and shown again finds its words
// there. A keep lives as long as the element that made it; a named part of a keep lives as long
// as that keep, or until it is dropped.
import { createContext, type ComponentChildren } from 'preact';
import { useCallback, useContext, useEffect, useMemo, useRef, useState } from 'preact/hooks';

export class TextKeep {
  // Made on first use: a list holds a part for each of its rows, and most never hold anything.
  private values: Map<string, unknown> | null = null;
  private parts: Map<string, TextKeep> | null = null;
  private watchers: Map<string, Set<() => void>> | null = null;
  private shownInSlot: Map<string, string> | null = null;

  has(key: string): boolean {
    return this.values?.has(key) ?? false;
  }

  get<T>(key: string): T | undefined {
    return this.values?.get(key) as T | undefined;
  }

  set(key: string, value: unknown): void {
    (this.values ??= new Map()).set(key, value);
    this.tell(key);
  }

  forget(key: string): void {
    if (this.values?.delete(key)) this.tell(key);
  }

  /** The part under `name`, made on first use. */
  part(name: string): TextKeep {
    const parts = (this.parts ??= new Map());
    let part = parts.get(name);
    if (!part) {
      part = new TextKeep();
      parts.set(name, part);
    }
    return part;
  }

  /**
   * Parts shown one at a time in a slot replace each other: when `name` takes the slot, what the
   * part shown there before kept goes with it.
   */
  showIn(slot: string, name: string): void {
    const slots = (this.shownInSlot ??= new Map());
    const before = slots.get(slot);
    if (before === name) return;
    if (before !== undefined) this.parts?.delete(before);
    slots.set(slot, name);
  }

  /** Calls `listener` whenever the value under `key` changes; returns the way to stop. */
  watch(key: string, listener: () => void): () => void {
    const watchers = (this.watchers ??= new Map());
    let listeners = watchers.get(key);
    if (!listeners) {
      listeners = new Set();
      watchers.set(key, listeners);
    }
    listeners.add(listener);
    return () => {
      listeners.delete(listener);
      if (listeners.size === 0) watchers.delete(key);
    };
  }

  private tell(key: string): void {
    const listeners = this.watchers?.get(key);
    if (listeners) for (const listener of [...listeners]) listener();
  }
}

export const TextKeepContext = createContext<TextKeep | null>(null);

/** The nearest keep, or one of the caller's own outside any. */
function useNearestKeep(): TextKeep {
  const outer = useContext(TextKeepContext);
  const own = useRef<TextKeep | null>(null);
  return outer ?? (own.current ??= new TextKeep());
}

type KeepScopeProps = {
  /**
   * Without a name, a new keep that lives as long as this element. With one, that part of the
   * enclosing keep (of a keep of this element's own outside any): what is typed inside outlives
   * the elements that show it. A list row names itself by its key, so that moving it to another
   * group keeps its editor.
   */
  name?: string;
  /** Named parts sharing a slot replace each other: showing one drops what the one before kept. */
  slot?: string;
  children: ComponentChildren;
};

export function KeepScope({ name, slot, children }: KeepScopeProps) {
  const outer = useContext(TextKeepContext);
  const own = useRef<TextKeep | null>(null);
  const ownKeep = () => (own.current ??= new TextKeep());
  const base = outer ?? ownKeep();
  if (name !== undefined && slot !== undefined) base.showIn(slot, name);
  const keep = name === undefined ? ownKeep() : base.part(name);
  return <TextKeepContext.Provider value={keep}>{children}</TextKeepContext.Provider>;
}

type Update<T> = T | ((current: T) => T);

/** What `useKept` gives: the value, a setter, and a way to let go of what was kept. */
export type Kept<T> = [value: T, set: (next: Update<T>) => void, forget: () => void];

/**
 * State kept under `key` in the nearest keep (values that are functions cannot be kept). Until
 * something is set, or after it is forgotten, it reads `initial`, taken when the caller mounts.
 */
export function useKept<T>(key: string, initial: T | (() => T)): Kept<T> {
  const keep = useNearestKeep();
  const [first] = useState(initial);
  const [, setTick] = useState(0);
  const rerender = useCallback(() => setTick((n) => n + 1), []);
  const read = (): T => (keep.has(key) ? (keep.get<T>(key) as T) : first);
  const value = read();
  const shown = useRef(value);
  shown.current = value;

  // Others that show the same key (an element going while its successor comes) follow through
  // the watch; the caller's own writes draw it at once, before its effects have run.
  useEffect(() => {
    const stop = keep.watch(key, rerender);
    // Set between this render and now (by an element in the same keep that went meanwhile).
    if (read() !== shown.current) rerender();
    return stop;
  }, [keep, key]);

  const set = useCallback(
    (next: Update<T>) => {
      const current = keep.has(key) ? (keep.get<T>(key) as T) : first;
      keep.set(key, typeof next === 'function' ? (next as (current: T) => T)(current) : next);
      rerender();
    },
    [keep, key],
  );
  const forget = useCallback(() => {
    keep.forget(key);
    rerender();
  }, [keep, key]);
  return [value, set, forget];
}

/** A value kept under `key` that is read and written at once and draws nothing. */
export function useKeptRef<T>(key: string, initial: T): { current: T } {
  const keep = useNearestKeep();
  return useMemo(
    () => ({
      get current(): T {
        return keep.has(key) ? (keep.get<T>(key) as T) : initial;
      },
      set current(value: T) {
        keep.set(key, value);
      },
    }),
    [keep, key],
  );
}
