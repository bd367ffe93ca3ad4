import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';
import { useReloadWatch } from './reloadWatch';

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
type Inputs = { api: ApiClient; key: string | number; reloads: number };

const sameInputs = (a: Inputs | null, b: Inputs) => a !== null && a.api === b.api && a.key === b.key && a.reloads === b.reloads;

/**
 * A server answer with its loading state, loaded again whenever the client, the key or the
 * reload count changes. Only the answer to the newest load is taken: an older one that arrives
 * later is dropped, and `loading` lasts until the newest has answered. The data is shown only
 * with the client that loaded it: after sign-out, or under another session, the previous
 * account's lists are gone at once rather than shown until the next answer.
 *
 * Under a page's reload watch, a load owes the screen its answer from the render that asks for
 * it until that answer is taken, so controls can wait for what they changed to be shown.
 */
export function useLoader<T>(api: ApiClient | null | undefined, loader: (api: ApiClient) => Promise<T>, key: string | number): Loaded<T> {
  const [state, setState] = useState<Answered<T>>({ data: undefined, client: null, loading: true, failed: false });
  const [reloads, setReloads] = useState(0);
  const latest = useRef(loader);
  latest.current = loader;
  const watch = useReloadWatch();
  const owner = useRef({}).current;
  const answered = useRef<Inputs | null>(null);
  watch?.owe(owner, !!api && !sameInputs(answered.current, { api, key, reloads }));

  useEffect(() => {
    if (!api) return;
    let current = true;
    const inputs = { api, key, reloads };
    const take = (next: (s: Answered<T>) => Answered<T>) => {
      if (!current) return;
      answered.current = inputs;
      setState(next);
      watch?.owe(owner, false);
    };
    setState((s) => (s.loading ? s : { ...s, loading: true }));
    latest.current(api).then(
      (data) => take(() => ({ data, client: api, loading: false, failed: false })),
      () => take((s) => ({ ...s, loading: false, failed: true })),
    );
    return () => {
      current = false;
    };
  }, [api, key, reloads]);
  const reload = useCallback(() => setReloads((n) => n + 1), []);
  useEffect(() => watch?.addReloader(reload), [watch, reload]);
  useEffect(() => () => watch?.owe(owner, false), [watch]);
  const shown = api && state.client === api ? state.data : undefined;
  return { data: shown, loading: state.loading, failed: state.failed, reload };
}
