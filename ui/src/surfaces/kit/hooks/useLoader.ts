import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';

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
 * reload count changes. An answer to an older load is dropped. The data is shown only with the
 * client that loaded it: after sign-out, or under another session, the previous account's lists
 * are gone at once rather than shown until the next answer.
 */
export function useLoader<T>(api: ApiClient | null | undefined, loader: (api: ApiClient) => Promise<T>, key: string | number): Loaded<T> {
  const [state, setState] = useState<Answered<T>>({ data: undefined, client: null, loading: true, failed: false });
  const [reloads, setReloads] = useState(0);
  const latest = useRef(loader);
  latest.current = loader;
  useEffect(() => {
    if (!api) return;
    let current = true;
    setState((s) => (s.loading ? s : { ...s, loading: true }));
    latest.current(api).then(
      (data) => {
        if (current) setState({ data, client: api, loading: false, failed: false });
      },
      () => {
        if (current) setState((s) => ({ ...s, loading: false, failed: true }));
      },
    );
    return () => {
      current = false;
    };
  }, [api, key, reloads]);
  const reload = useCallback(() => setReloads((n) => n + 1), []);
  const shown = api && state.client === api ? state.data : undefined;
  return { data: shown, loading: state.loading, failed: state.failed, reload };
}
