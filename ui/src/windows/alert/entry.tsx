// The alert window is hidden until a reminder calls it, and its look follows the system alone.
// Its code loads once the page has, and the page follows the hub's state; what it draws is built
// when the window is first shown, from the state in force, so the reminder is there at once.
import { buildWhenShown } from '../../shared/buildWhenShown';
import { followHubState } from '../../shared/followHubState';
import { listen } from '../../shared/host';
import { collectHostEventsOnLoad } from '../../shared/hostEvents';
import { hub } from '../../shared/hub';
import { onPageLoad } from '../../shared/pageLoad';

onPageLoad(() => {
  const state = followHubState(hub());
  const page = import('./startAlertPage');
  const shown = buildWhenShown(() => {
    void page.then((loaded) => {
      state.stop();
      loaded.startAlertPage(state.last());
    });
  });
  // The shell's word that it has shown the window can come before the page sees itself visible.
  listen('window:opened', shown).catch(() => undefined);
});

collectHostEventsOnLoad();
