// A page that draws nothing yet still keeps its root in the hub's theme and motion, so that its
// window comes up in the right colours the moment the shell shows it.
import { applyAppearance, defaultAppearance } from './design/appearance';
import type { HubState } from './hub';
import { subscribeHubState } from './rpc/subscribeHubState';

type StateSource = { getState(): Promise<unknown> };

export type AppearanceFollower = {
  /** The last hub state seen, or null before the first. */
  last(): HubState | null;
  /** Stops following; the root keeps the marks it has. */
  stop(): void;
};

export function followHubAppearance(hub: StateSource, root?: Element): AppearanceFollower {
  let last: HubState | null = null;
  let stopped = false;
  let stopDelivery: (() => void) | null = null;
  subscribeHubState<HubState>(hub, (state) => {
    if (stopped) return;
    last = state;
    const appearance = state.appearance ?? defaultAppearance;
    applyAppearance({ theme: appearance.theme, motion: appearance.motion }, root);
  }).then(
    (stop) => (stopped ? stop() : (stopDelivery = stop)),
    () => undefined, // no event service: the page keeps the system's look until it draws
  );
  return {
    last: () => last,
    stop: () => {
      stopped = true;
      stopDelivery?.();
    },
  };
}
