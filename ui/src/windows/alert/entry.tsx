// The alert window is hidden until a reminder calls it, and its look follows the system alone:
// it is drawn at its first showing, with the reminder already in the state it followed. Until
// then the page keeps the hub's language on its root.
import { markLocale } from '../../shared/followHubState';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { startPopupPage } from '../../shared/popupPage';

startPopupPage(
  () => import('./startAlertPage'),
  (page, state) => page.startAlertPage(state),
  (state) => markLocale(state),
);

collectHostEventsOnLoad();
