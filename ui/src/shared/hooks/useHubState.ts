import { useLayoutEffect, useState } from 'preact/hooks';
import { followHubState } from '../followHubState';

type StateSource = { getState(): Promise<unknown> };

/**
 * The last hub state received, whole; before the first, `initial`: the state a page built late
 * already had, or null.
 */
export function useHubState<State>(hub: StateSource, initial: State | null = null): State | null {
  const [state, setState] = useState<State | null>(initial);
  // Subscribed as the page is drawn, not after the next frame: a window drawn as it comes up
  // (capture, alert) must not wait a frame for the state it shows.
  useLayoutEffect(() => followHubState<State>(hub, (next) => setState(() => next)).stop, [hub]);
  return state;
}
