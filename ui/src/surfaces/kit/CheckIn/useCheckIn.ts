import { useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';
import type { Checkin } from '../../../shared/contract';

export type CheckInChoice = { mood: number } | { energy: number };

type Shown = { checkin: Checkin; client: ApiClient };

const nothingYet: Checkin = { mood: null, energy: null, at: null };

/**
 * The check-in of the moment: loaded with the client and the reload key, a choice shown at once
 * and then replaced by the server's answer. What one client loaded is not shown with another.
 */
export function useCheckIn(api: ApiClient | null | undefined, reloadKey: unknown) {
  const [shown, setShown] = useState<Shown | null>(null);
  const [failed, setFailed] = useState(false);
  const live = useRef(true);
  useEffect(() => () => void (live.current = false), []);
  useEffect(() => {
    if (!api) return;
    let current = true;
    api.quickCheckin().then(
      (checkin) => current && setShown({ checkin, client: api }),
      () => undefined, // a failed load keeps what is shown
    );
    return () => {
      current = false;
    };
  }, [api, reloadKey]);

  // Saves are not serialised, but only the newest one's answer is taken: an older answer, coming
  // later, would bring back what the newer choice has changed.
  const lastSave = useRef(0);
  const choose = (choice: CheckInChoice) => {
    if (!api) return;
    const save = ++lastSave.current;
    const newest = () => live.current && save === lastSave.current;
    setFailed(false);
    setShown((s) => ({ checkin: { ...(s?.client === api ? s.checkin : nothingYet), ...choice }, client: api }));
    api.saveQuickCheckin(choice).then(
      (checkin) => newest() && setShown((s) => (s?.client === api ? { checkin, client: api } : s)),
      () => newest() && setFailed(true),
    );
  };

  return { checkin: api && shown?.client === api ? shown.checkin : null, failed: Boolean(api) && failed, choose };
}
