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
  /**
   * Numbers a request sent without `take`, which is then the newest but not waited for; the
   * check it gives says whether its answer may still be taken.
   */
  begin: () => () => boolean;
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
    <T>(ask: () => Promise<T>): Promise<Taken<T> | null> => {
      const newest = order.begin();
      setWaiting(true);
      const end = (taken: Taken<T>) => {
        if (!newest()) return null;
        setWaiting(false);
        return taken;
      };
      let sent: Promise<T>;
      try {
        sent = ask();
      } catch (failure) {
        sent = Promise.reject(failure);
      }
      return sent.then(
        (value) => end({ ok: true, value }),
        (failure: unknown) => end({ ok: false, failure }),
      );
    },
    [order],
  );
  const begin = useCallback(() => {
    setWaiting(false);
    return order.begin();
  }, [order]);
  return { waiting, take, begin };
}
