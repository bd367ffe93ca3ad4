import { windowHost } from '../../shared/bridge/windowHost';
import { listen } from '../../shared/host';
import { hub, type HubState } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { CapturePage, type CaptureWindow } from './CapturePage';

const captureWindow: CaptureWindow = {
  onOpened: (handler) => listen('window:opened', handler),
  hide: () => windowHost.hide(),
};

/** Draws the capture window, starting from the hub state the page has already seen. */
export function startCapturePage(initialState: HubState | null): void {
  void mount(<CapturePage hub={hub()} window={captureWindow} initialState={initialState} />);
}
