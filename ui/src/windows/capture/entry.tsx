import { windowHost } from '../../shared/bridge/windowHost';
import { listen } from '../../shared/host';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { hub } from '../../shared/hub';
import { mount } from '../../shared/mount';
import { CapturePage, type CaptureWindow } from './CapturePage';

const captureWindow: CaptureWindow = {
  onOpened: (handler) => listen('window:opened', handler),
  hide: () => windowHost.hide(),
};

mount(<CapturePage hub={hub()} window={captureWindow} />);

collectHostEventsOnLoad();
