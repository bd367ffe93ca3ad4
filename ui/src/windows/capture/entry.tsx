// The capture window is hidden until the hotkey or the tray calls it: the command box is drawn at
// its first showing, in time for the first keys. Until then the page keeps the hub's language,
// theme and motion on its root.
import { markAppearance, markLocale } from '../../shared/followHubState';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { startPopupPage } from '../../shared/popupPage';

startPopupPage(
  () => import('./startCapturePage'),
  (page, state) => page.startCapturePage(state),
  (state) => {
    markLocale(state);
    markAppearance(state);
  },
);

collectHostEventsOnLoad();
