import { useCallback, useEffect, useMemo, useState } from 'preact/hooks';
import { NewestRequest } from '../../../shared/newestRequest';

export type Taken<T> = { ok: true; value: T } | { ok: false; failure: unknown };

export type Newest = {
  /** From the newest request's sending until its answer. */
  waiting: boolean;
  /**
   * Sends a request. Resolves to how it ended when it is still the newest as it answers and the
   * component is still shown; else to null, and its answer is for no one.
   */
  take: <T>(ask: () => Promise<T>) => Promise<Taken<T> | null>;
};

/**
 * State that a component sets from requests of its own, not from `useLoader` (a plan asked for
 * by a click and by the hub, a status asked by a poll and by a change): whichever of two
 * requests answers last, the newer one's answer is what shows, and the waiting ends with it.
 */
export function useNewest(): Newest {
  const order = useMemo(() => new NewestRequest(), []);
  const [waiting, setWaiting] = useState(false);
  useEffect(() => () => order.dropAll(), [order]);
  const take = useCallback(
    async <T>(ask: () => Promise<T>): Promise<Taken<T> | null> => {
      const newest = order.begin();
      setWaiting(true);
      let taken: Taken<T>;
      try {
        taken = { ok: true, value: await ask() };
      } catch (failure) {
        taken = { ok: false, failure };
      }
      if (!newest()) return null;
      setWaiting(false);
      return taken;
    },
    [order],
  );
  return { waiting, take };
}
