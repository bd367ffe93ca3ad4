// Following the hub's state: a page's state hook, and a page that draws nothing yet, so that what
// it draws at its first showing starts from the state in force and its root keeps the hub's
// language (and theme) meanwhile.
import { applyAppearance, defaultAppearance } from './design/appearance';
import type { HubState } from './hub';
import { isLocale, markLanguage } from './i18n/direction';
import { subscribeHubState } from './rpc/subscribeHubState';

type StateSource = { getState(): Promise<unknown> };

export type HubStateFollower<State = HubState> = {
  /** The last hub state seen, or null before the first. */
  last(): State | null;
  /** Stops following, also before the subscription is in place: it is stopped as it arrives. */
  stop(): void;
};

/** Follows the hub's state, handing each one to `onState` as it arrives. */
export function followHubState<State = HubState>(
  hub: StateSource,
  onState: (state: State) => void = () => undefined,
): HubStateFollower<State> {
  let last: State | null = null;
  let stopped = false;
  let stopDelivery: (() => void) | null = null;
  subscribeHubState<State>(hub, (state) => {
    if (stopped) return;
    last = state;
    onState(state);
  }).then(
    (stop) => (stopped ? stop() : (stopDelivery = stop)),
    () => undefined, // no event service: the page shows what needs no state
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
  applyAppearance(state.appearance ?? defaultAppearance, root);
}

/**
 * Sets the root's language and direction to a state's, as the page's own hooks would, without
 * making the language's texts: the page draws nothing yet.
 */
export function markLocale(state: HubState, root: Element = document.documentElement): void {
  if (isLocale(state.locale)) markLanguage(state.locale, root);
}
