import { createContext } from 'preact';
import { useContext, useEffect, useMemo } from 'preact/hooks';

/**
 * The longest a debt is waited for. A load answers or fails well within it (a request is given
 * 15 s), so it only drops a debt that will not be paid, which must not hold a control for ever.
 */
export const shownWaitMaxMs = 30000;

/**
 * What a page still owes the screen: loads that have been asked for and not yet answered, and
 * reloads that have been asked for and not yet started (the main window's settling reload key).
 * A control that sent a change waits on `shown` before it takes clicks again, so a second click
 * cannot land between the answer and the reload that shows its effect.
 */
export class ReloadWatch {
  /** Each debt with the timer that gives up on it. */
  private readonly owing = new Map<object, ReturnType<typeof setTimeout>>();
  private readonly reloaders = new Set<() => void>();
  private waiters: (() => void)[] = [];
  private checkQueued = false;
  private disposed = false;

  /**
   * `owner` (a loader, a settling key) owes a reload, or has paid it. Safe to call on every
   * render: a debt kept owing counts from when it was taken, and is given up after `shownWaitMaxMs`.
   */
  owe(owner: object, owes: boolean): void {
    if (this.disposed) return;
    if (owes) {
      if (!this.owing.has(owner)) this.owing.set(owner, setTimeout(() => this.owe(owner, false), shownWaitMaxMs));
      return;
    }
    const limit = this.owing.get(owner);
    if (limit === undefined) return;
    clearTimeout(limit);
    this.owing.delete(owner);
    this.queueCheck();
  }

  /** A loader that `reloadAll` may ask to load again; returns its removal. */
  addReloader(reload: () => void): () => void {
    this.reloaders.add(reload);
    return () => void this.reloaders.delete(reload);
  }

  /** Every loader loads again. */
  reloadAll(): void {
    for (const reload of this.reloaders) reload();
  }

  /**
   * Resolves once nothing is owed. The check waits for a task turn first, so that renders asked
   * for before the call (a raised change counter, a reload) have taken place and said what they owe.
   */
  shown(): Promise<void> {
    if (this.disposed) return Promise.resolve();
    return new Promise((resolve) => {
      this.waiters.push(resolve);
      this.queueCheck();
    });
  }

  /**
   * The page part that owned this watch is gone (the shell remounts on a language change): its
   * loaders will never pay what they owe, so whoever waits is let go now rather than never.
   */
  dispose(): void {
    this.disposed = true;
    for (const limit of this.owing.values()) clearTimeout(limit);
    this.owing.clear();
    this.reloaders.clear();
    const waiting = this.waiters;
    this.waiters = [];
    for (const resolve of waiting) resolve();
  }

  private queueCheck(): void {
    if (this.checkQueued || this.waiters.length === 0) return;
    this.checkQueued = true;
    setTimeout(() => {
      this.checkQueued = false;
      if (this.owing.size > 0) return;
      const waiting = this.waiters;
      this.waiters = [];
      for (const resolve of waiting) resolve();
    }, 0);
  }
}

/** The page's watch; none outside a page that provides one (then nothing is waited for). */
export const ReloadWatchContext = createContext<ReloadWatch | null>(null);

export function useReloadWatch(): ReloadWatch | null {
  return useContext(ReloadWatchContext);
}

/** A watch owned by the calling component: disposed with it, so nothing waits on it for ever. */
export function useOwnReloadWatch(): ReloadWatch {
  const watch = useMemo(() => new ReloadWatch(), []);
  useEffect(() => () => watch.dispose(), [watch]);
  return watch;
}

/** Waits until the page shows what it owes; at once without a watch. */
export function whenShown(watch: ReloadWatch | null): Promise<void> {
  return watch ? watch.shown() : Promise.resolve();
}
