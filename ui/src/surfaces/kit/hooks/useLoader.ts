import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';
import { onceVisible } from '../../../shared/onceVisible';
import { useReloadWatch } from './reloadWatch';

/** The wait before a failed load is tried again, doubled after each failure in a row... */
export const loadRetryFirstMs = 2000;
/** ...up to this: a server that is down is asked twice a minute, one that is back is seen within it. */
export const loadRetryMaxMs = 30000;

/** The wait before the next try after `failures` failed loads in a row (at least one). */
const retryDelay = (failures: number) => Math.min(loadRetryMaxMs, loadRetryFirstMs * 2 ** (failures - 1));

export type Loaded<T> = {
  /** The last successful answer; none before the first. */
  data: T | undefined;
  /** From creation until the first answer, and during every later load. */
  loading: boolean;
  /** The last load failed. */
  failed: boolean;
  /** Loads again with the same key. */
  reload: () => void;
};

type Answered<T> = { data: T | undefined; client: ApiClient | null; loading: boolean; failed: boolean };

/**
 * A server answer with its loading state, loaded again whenever the client, the key or the
 * reload count changes. Only the answer to the newest load is taken: an older one that arrives
 * later is dropped, and `loading` lasts until the newest has answered. The data is shown only
 * with the client that loaded it: after sign-out, or under another session, the previous
 * account's lists are gone at once rather than shown until the next answer.
 *
 * A failed load is tried again while the loader is shown, after a wait that grows with each
 * failure in a row, so that the screen's "trying again" holds without a change elsewhere; in a
 * hidden window the retry waits until the window is shown again, so a server that is down is not
 * asked for what nobody sees. A new key or reload replaces a pending retry and loads at once.
 *
 * Under a page's reload watch, a load owes the screen its answer until that answer is taken or
 * the load is replaced or gone, so controls can wait for what they changed to be shown.
 */
export function useLoader<T>(api: ApiClient | null | undefined, loader: (api: ApiClient) => Promise<T>, key: string | number): Loaded<T> {
  const [state, setState] = useState<Answered<T>>({ data: undefined, client: null, loading: true, failed: false });
  const [reloads, setReloads] = useState(0);
  const latest = useRef(loader);
  latest.current = loader;
  const shownWatch = useReloadWatch();
  const watch = useRef(shownWatch);
  watch.current = shownWatch;
  const owner = useRef({}).current;
  const failures = useRef(0);
  const reload = useCallback(() => setReloads((n) => n + 1), []);

  // Started at commit rather than after paint: the debt is then taken only where its clean-up is
  // sure to run, also for a loader removed before the engine painted it, and before any control
  // that waits on the watch looks (a task turn later).
  useLayoutEffect(() => {
    if (!api) return;
    let current = true;
    let retry: ReturnType<typeof setTimeout> | undefined;
    let retryWhenVisible = () => {};
    const owing = watch.current;
    owing?.owe(owner, true);
    const take = (next: (s: Answered<T>) => Answered<T>) => {
      current = false;
      setState(next);
      owing?.owe(owner, false);
    };
    setState((s) => (s.loading ? s : { ...s, loading: true }));
    latest.current(api).then(
      (data) => {
        if (!current) return;
        failures.current = 0;
        take(() => ({ data, client: api, loading: false, failed: false }));
      },
      () => {
        if (!current) return;
        failures.current += 1;
        take((s) => ({ ...s, loading: false, failed: true }));
        retry = setTimeout(() => {
          retryWhenVisible = onceVisible(reload);
        }, retryDelay(failures.current));
      },
    );
    return () => {
      current = false;
      if (retry !== undefined) clearTimeout(retry);
      retryWhenVisible();
      owing?.owe(owner, false);
    };
  }, [api, key, reloads]);
  useEffect(() => shownWatch?.addReloader(reload), [shownWatch, reload]);
  const shown = api && state.client === api ? state.data : undefined;
  return { data: shown, loading: state.loading, failed: state.failed, reload };
}
