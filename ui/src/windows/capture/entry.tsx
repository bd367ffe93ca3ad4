// The capture window is hidden until the hotkey calls it: it is built once the page has loaded.
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { onPageLoad } from '../../shared/pageLoad';

onPageLoad(() => void import('./startCapturePage').then((page) => page.startCapturePage()));

collectHostEventsOnLoad();
