// The alert window is hidden until a reminder calls it, and its look follows the system alone:
// the page builds what it draws when it is first shown.
import { buildWhenShown } from '../../shared/buildWhenShown';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { onPageLoad } from '../../shared/pageLoad';

onPageLoad(() => buildWhenShown(() => void import('./startAlertPage').then((page) => page.startAlertPage())));

collectHostEventsOnLoad();
