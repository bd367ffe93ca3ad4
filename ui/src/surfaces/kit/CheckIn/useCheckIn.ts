import { useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';
import type { Checkin } from '../../../shared/contract';
import { useHeldValue } from '../hooks/useHeldValue';
import { useNewest } from '../hooks/useNewest';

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
  // Loads and saves alike: only the newest one's answer is shown. A load sent before a choice and
  // answered after its save would undo the choice on screen; an older save's answer, coming
  // later, would bring back what a newer choice has changed.
  const { begin } = useNewest();
  useEffect(() => {
    if (!api) return;
    const newest = begin();
    api.quickCheckin().then(
      (checkin) => newest() && setHeld({ checkin, client: api }),
      () => undefined, // a failed load keeps what is shown
    );
  }, [api, reloadKey]);
  const heldHere = api && held?.client === api ? held.checkin : null;
  const shown = useHeldValue<Checkin | null>(heldHere);

  // The failure line speaks of the newest choice, whatever has been loaded since it was made.
  const lastSave = useRef(0);
  const choose = (choice: CheckInChoice) => {
    if (!api) return;
    const save = ++lastSave.current;
    setFailed(false);
    const saved = () => {
      const newest = begin();
      return api.saveQuickCheckin(choice).then(
        (checkin) => {
          if (newest()) setHeld({ checkin, client: api });
        },
        (failure: unknown) => {
          if (live.current && save === lastSave.current) setFailed(true);
          throw failure;
        },
      );
    };
    void shown.send({ ...(shown.value ?? nothingYet), ...choice }, saved);
  };

  return { checkin: api ? shown.value : null, failed: Boolean(api) && failed, choose };
}
