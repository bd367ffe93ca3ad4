import type { HubState } from './hubState';

/**
 * The end of the quiet time while it lasts. The hub keeps the end the server gave and runs no
 * timer for it, so an end already past reads as no quiet time.
 */
export function activeQuietUntil(state: Pick<HubState, 'quietUntil'>, now: number): string | null {
  if (state.quietUntil === null) return null;
  const end = Date.parse(state.quietUntil);
  return Number.isFinite(end) && end > now ? state.quietUntil : null;
}
