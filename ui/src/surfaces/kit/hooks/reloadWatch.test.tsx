// @vitest-environment happy-dom
import { render } from 'preact';
import { useMemo } from 'preact/hooks';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../../shared/api';
import { ReloadWatch, ReloadWatchContext, shownWaitMaxMs, useOwnReloadWatch } from './reloadWatch';
import { useLoader, type Loaded } from './useLoader';

let container: HTMLElement;
beforeEach(() => {
  container = document.createElement('div');
  document.body.appendChild(container);
});
afterEach(() => {
  render(null, container);
  container.remove();
});

const api = { name: 'a' } as unknown as ApiClient;
const turn = () => act(() => new Promise<void>((done) => setTimeout(done, 0)));

/** A loader under a watch, with its loads answered by hand. */
function watched() {
  const watch = new ReloadWatch();
  const loads: Array<{ resolve: (v: string) => void; reject: (e: unknown) => void }> = [];
  const loader = () => new Promise<string>((resolve, reject) => loads.push({ resolve, reject }));
  const seen: { current?: Loaded<string> } = {};
  function List({ k }: { k: number }) {
    seen.current = useLoader(api, loader, k);
    return <p>{seen.current.data ?? ''}</p>;
  }
  const tree = (k: number | null) => <ReloadWatchContext.Provider value={watch}>{k === null ? null : <List k={k} />}</ReloadWatchContext.Provider>;
  const show = (k: number | null) => act(() => render(tree(k), container));
  /** Renders at once, as a second change within one frame does: no after-paint effects in between. */
  const showNow = (k: number | null) => render(tree(k), container);
  /** Starts waiting for the screen; `done()` tells whether it has been reached. */
  const waiting = () => {
    let reached = false;
    void watch.shown().then(() => (reached = true));
    return () => reached;
  };
  return { watch, loads, seen, show, showNow, waiting };
}

describe('ReloadWatch', () => {
  it('is reached only once the newest of overlapping loads is on screen', async () => {
    const { loads, show, waiting } = watched();
    await show(1);
    await act(() => loads[0]!.resolve('first'));
    await show(2);
    await show(3);
    const done = waiting();
    await act(() => loads[2]!.resolve('newest'));
    await turn();
    // The older answer, arriving last, is dropped and pays nothing.
    await act(() => loads[1]!.resolve('older'));
    await turn();
    expect(done()).toBe(true);
    expect(container.textContent).toBe('newest');
  });

  it('waits while a load is asked for and not answered, also a failed one', async () => {
    const { loads, show, waiting } = watched();
    await show(1);
    const done = waiting();
    await turn();
    expect(done()).toBe(false);
    await act(() => loads[0]!.reject(new Error('down')));
    await turn();
    expect(done()).toBe(true);
  });

  it('is reached at once when nothing is owed, and when the owing list goes away', async () => {
    const { loads, show, waiting } = watched();
    await show(1);
    await act(() => loads[0]!.resolve('x'));
    const idle = waiting();
    await turn();
    expect(idle()).toBe(true);
    await show(2);
    const gone = waiting();
    await show(null);
    await turn();
    expect(gone()).toBe(true);
  });

  it('owes nothing for a list shown for one render only, before the engine ran its effects', async () => {
    const { showNow, waiting } = watched();
    showNow(1);
    showNow(null);
    const done = waiting();
    await turn();
    expect(done()).toBe(true);
  });

  it('asks every loader again on reloadAll and is reached when the new answer is shown', async () => {
    const { watch, loads, show, waiting } = watched();
    await show(1);
    await act(() => loads[0]!.resolve('before'));
    await act(() => watch.reloadAll());
    const done = waiting();
    await turn();
    expect([loads.length, done()]).toEqual([2, false]);
    await act(() => loads[1]!.resolve('after'));
    await turn();
    expect([done(), container.textContent]).toEqual([true, 'after']);
  });

  it('gives up a debt unpaid for the longest wait, and waits again for one taken anew', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      const watch = new ReloadWatch();
      const owner = {};
      watch.owe(owner, true);
      let reached = false;
      void watch.shown().then(() => (reached = true));
      await vi.advanceTimersByTimeAsync(shownWaitMaxMs - 1);
      // Owed again on every render meanwhile: still counted from the first.
      watch.owe(owner, true);
      expect(reached).toBe(false);
      // The limit, then the check a task turn later.
      await vi.advanceTimersByTimeAsync(2);
      expect(reached).toBe(true);
      watch.owe(owner, true);
      let later = false;
      void watch.shown().then(() => (later = true));
      await vi.advanceTimersByTimeAsync(2);
      expect(later).toBe(false);
    } finally {
      vi.useRealTimers();
    }
  });

  it('counts a reload not yet passed on as owed', async () => {
    const watch = new ReloadWatch();
    const settling = {};
    watch.owe(settling, true);
    let reached = false;
    void watch.shown().then(() => (reached = true));
    await turn();
    expect(reached).toBe(false);
    watch.owe(settling, false);
    await turn();
    expect(reached).toBe(true);
  });
});

describe('a watch whose owner goes away', () => {
  /**
   * A page part owning its watch, keyed like the shell is by the language: a pending load inside
   * and a reload of its own it has not passed on (the shell's settling key).
   */
  function owned() {
    const watches: ReloadWatch[] = [];
    const never = () => new Promise<string>(() => undefined);
    function List() {
      return <p>{useLoader(api, never, 1).data ?? ''}</p>;
    }
    function Owner() {
      const watch = useOwnReloadWatch();
      const settling = useMemo(() => ({}), []);
      watch.owe(settling, true);
      if (!watches.includes(watch)) watches.push(watch);
      return (
        <ReloadWatchContext.Provider value={watch}>
          <List />
        </ReloadWatchContext.Provider>
      );
    }
    const show = (key: string) => act(() => render(<Owner key={key} />, container));
    return { watches, show };
  }

  it('lets every waiter go when the owner is remounted, and the new watch still waits', async () => {
    const { watches, show } = owned();
    await show('he');
    let stranded = false;
    void watches[0]!.shown().then(() => (stranded = true));
    await turn();
    expect(stranded).toBe(false);
    await show('en');
    await turn();
    expect(stranded).toBe(true);
    let current = false;
    void watches[1]!.shown().then(() => (current = true));
    await turn();
    expect(current).toBe(false);
  });

  it('answers a wait asked after disposal at once and ignores later debts', async () => {
    const watch = new ReloadWatch();
    watch.dispose();
    watch.owe({}, true);
    let reached = false;
    void watch.shown().then(() => (reached = true));
    await turn();
    expect(reached).toBe(true);
  });
});
