// A whole hub state for tests, as the hub would broadcast it just after a paired start.
import { defaultAppearance } from '../design/appearance';
import { initialLiveState, type LiveAlert } from '../live/liveState';
import { parseWidgets } from '../widgets';
import type { HubState } from './hubState';

export const TEST_START = Date.parse('2024-03-01T10:00:00.000Z');

export function sampleHubState(fields: Partial<HubState> = {}): HubState {
  return {
    paired: true,
    serverUrl: 'http://127.0.0.1:8080',
    signIn: 'http://127.0.0.1:8080 01HV0000000000000000000D01',
    live: initialLiveState(TEST_START, null),
    clickThrough: false,
    opacity: 1,
    quietUntil: null,
    queued: 0,
    snoozeShortMin: 15,
    breakdownRequest: null,
    locale: 'he',
    appearance: { ...defaultAppearance },
    mainRequest: null,
    widgets: parseWidgets(null),
    ...fields,
  };
}

/** The state with this alert raised. */
export function withAlert(state: HubState, alert: LiveAlert | null): HubState {
  return { ...state, live: { ...state.live, alert } };
}
