import { useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';
import type { Checkin } from '../../../shared/contract';
import { useHeldValue } from '../hooks/useHeldValue';

export type CheckInChoice = { mood: number } | { energy: number };

type Held = { checkin: Checkin; client: ApiClient };

const nothingYet: Checkin = { mood: null, energy: null, at: null };

/**
 * The check-in of the moment: loaded with the client and the reload key, a choice shown at once
 * while it is saved, then the server's answer. A refused choice gives way to what the server
 * holds as soon as the refusal is known. What one client loaded is not shown with another.
 */
export function useCheckIn(api: ApiClient | null | undefined, reloadKey: unknown) {
  const [held, setHeld] = useState<Held | null>(null);
  const [failed, setFailed] = useState(false);
  const live = useRef(true);
  useEffect(() => () => void (live.current = false), []);
  useEffect(() => {
    if (!api) return;
    let current = true;
    api.quickCheckin().then(
      (checkin) => current && setHeld({ checkin, client: api }),
      () => undefined, // a failed load keeps what is shown
    );
    return () => {
      current = false;
    };
  }, [api, reloadKey]);
  const heldHere = api && held?.client === api ? held.checkin : null;
  const shown = useHeldValue<Checkin | null>(heldHere);

  // Saves are not serialised, but only the newest one's answer is taken: an older answer, coming
  // later, would bring back what the newer choice has changed.
  const lastSave = useRef(0);
  const choose = (choice: CheckInChoice) => {
    if (!api) return;
    const save = ++lastSave.current;
    const newest = () => live.current && save === lastSave.current;
    setFailed(false);
    const saved = () =>
      api.saveQuickCheckin(choice).then(
        (checkin) => {
          if (newest()) setHeld((h) => (h === null || h.client === api ? { checkin, client: api } : h));
        },
        (failure: unknown) => {
          if (newest()) setFailed(true);
          throw failure;
        },
      );
    void shown.send({ ...(shown.value ?? nothingYet), ...choice }, saved);
  };

  return { checkin: api ? shown.value : null, failed: Boolean(api) && failed, choose };
}
