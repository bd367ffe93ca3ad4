// The alert window is hidden until a reminder calls it: it is built once the page has loaded.
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { onPageLoad } from '../../shared/pageLoad';

onPageLoad(() => void import('./startAlertPage').then((page) => page.startAlertPage()));

collectHostEventsOnLoad();
