// The capture window is hidden until the hotkey or the tray calls it. Until then the page only
// follows the hub's theme and motion; it builds the command box when it is first shown.
import { buildWhenShown } from '../../shared/buildWhenShown';
import { followHubAppearance } from '../../shared/followHubAppearance';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { hub } from '../../shared/hub';
import { onPageLoad } from '../../shared/pageLoad';

onPageLoad(() => {
  const appearance = followHubAppearance(hub());
  buildWhenShown(() => {
    void import('./startCapturePage').then((page) => {
      appearance.stop();
      page.startCapturePage(appearance.last());
    });
  });
});

collectHostEventsOnLoad();
