import { hub, type HubState } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { AlertPage } from './AlertPage';

/** Draws the alert window, starting from the hub state the page has already seen. */
export function startAlertPage(initialState: HubState | null): void {
  void mount(<AlertPage hub={hub()} initialState={initialState} />);
}
