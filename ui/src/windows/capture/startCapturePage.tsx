import { windowHost } from '../../shared/bridge/windowHost';
import { listen } from '../../shared/host';
import { hub } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { CapturePage, type CaptureWindow } from './CapturePage';

const captureWindow: CaptureWindow = {
  onOpened: (handler) => listen('window:opened', handler),
  hide: () => windowHost.hide(),
};

export function startCapturePage(): void {
  mount(<CapturePage hub={hub()} window={captureWindow} />);
}
