// A page that draws nothing yet still follows the hub's state, so that what it draws at its first
// showing starts from the state in force, and its root keeps the hub's language (and theme)
// meanwhile.
import { applyAppearance, defaultAppearance } from './design/appearance';
import type { HubState } from './hub';
import { localeDirection } from './i18n/direction';
import { subscribeHubState } from './rpc/subscribeHubState';

type StateSource = { getState(): Promise<unknown> };

export type HubStateFollower = {
  /** The last hub state seen, or null before the first. */
  last(): HubState | null;
  /** Stops following. */
  stop(): void;
};

/** Follows the hub's state, handing each one to `onState` as it arrives. */
export function followHubState(hub: StateSource, onState: (state: HubState) => void = () => undefined): HubStateFollower {
  let last: HubState | null = null;
  let stopped = false;
  let stopDelivery: (() => void) | null = null;
  subscribeHubState<HubState>(hub, (state) => {
    if (stopped) return;
    last = state;
    onState(state);
  }).then(
    (stop) => (stopped ? stop() : (stopDelivery = stop)),
    () => undefined, // no event service: the page starts from nothing when it draws
  );
  return {
    last: () => last,
    stop: () => {
      stopped = true;
      stopDelivery?.();
    },
  };
}

/** Marks the root with a state's theme and motion, as the page's own hooks would. */
export function markAppearance(state: HubState, root?: Element): void {
  const appearance = state.appearance ?? defaultAppearance;
  applyAppearance({ theme: appearance.theme, motion: appearance.motion }, root);
}

/**
 * Sets the root's language and direction to a state's, as the page's own hooks would, without
 * making the language's texts: the page draws nothing yet.
 */
export function markLocale(state: HubState, root: Element = document.documentElement): void {
  if (!Object.hasOwn(localeDirection, state.locale)) return;
  root.setAttribute('lang', state.locale);
  root.setAttribute('dir', localeDirection[state.locale]);
}
