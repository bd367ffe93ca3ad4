// A hub state for tests of the main window: signed in, English, nothing requested.
import { defaultAppearance } from '../../../shared/design/appearance';
import type { HubState } from '../../../shared/hub';
import { initialLiveState } from '../../../shared/live/liveState';
import { parseWidgets } from '../../../shared/widgets/widgetRegistry';

export function sampleHubState(over: Partial<HubState> = {}): HubState {
  return {
    paired: true,
    serverUrl: 'http://srv.test',
    live: initialLiveState(Date.parse('2024-03-01T10:00:00Z'), null),
    clickThrough: false,
    opacity: 1,
    quietUntil: null,
    queued: 0,
    snoozeShortMin: 15,
    breakdownRequest: null,
    locale: 'en',
    appearance: { ...defaultAppearance },
    mainRequest: null,
    widgets: parseWidgets(null),
    ...over,
  };
}
