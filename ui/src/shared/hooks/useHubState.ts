import { useLayoutEffect, useState } from 'preact/hooks';
import { subscribeHubState } from '../rpc/subscribeHubState';

type StateSource = { getState(): Promise<unknown> };

/**
 * The last hub state received, whole; before the first, `initial`: the state a page built late
 * already had, or null.
 */
export function useHubState<State>(hub: StateSource, initial: State | null = null): State | null {
  const [state, setState] = useState<State | null>(initial);
  // Subscribed as the page is drawn, not after the next frame: a window drawn as it comes up
  // (capture, alert) must not wait a frame for the state it shows.
  useLayoutEffect(() => {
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
