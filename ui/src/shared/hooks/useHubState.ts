import { useEffect, useState } from 'preact/hooks';
import { subscribeHubState } from '../rpc/subscribeHubState';

type StateSource = { getState(): Promise<unknown> };

/** The last hub state received, whole, or null before the first. */
export function useHubState<State>(hub: StateSource): State | null {
  const [state, setState] = useState<State | null>(null);
  useEffect(() => {
    let gone = false;
    let stop: (() => void) | null = null;
    subscribeHubState<State>(hub, (next) => setState(() => next)).then(
      (stopDelivery) => {
        // Gone before the subscription was in place: stop it as soon as it arrives.
        if (gone) stopDelivery();
        else stop = stopDelivery;
      },
      () => undefined, // no event service: the window shows what needs no state
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, [hub]);
  return state;
}
