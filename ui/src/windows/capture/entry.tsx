// The capture window is hidden until the hotkey or the tray calls it. Its code loads once the
// page has; the command box is drawn when the window is first shown, in time for the first keys.
// Until then the page follows the hub's state and keeps the hub's theme and motion on its root.
import { buildWhenShown } from '../../shared/buildWhenShown';
import { followHubState, markAppearance } from '../../shared/followHubState';
import { listen } from '../../shared/host';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { hub } from '../../shared/hub';
import { onPageLoad } from '../../shared/pageLoad';

onPageLoad(() => {
  const state = followHubState(hub(), (next) => markAppearance(next));
  const page = import('./startCapturePage');
  const shown = buildWhenShown(() => {
    void page.then((loaded) => {
      state.stop();
      loaded.startCapturePage(state.last());
    });
  });
  // The shell's word that it has shown the window can come before the page sees itself visible.
  listen('window:opened', shown).catch(() => undefined);
});

collectHostEventsOnLoad();
