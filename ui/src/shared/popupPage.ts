// How the popup pages (capture, alert) start: their code loads once the page has, they follow the
// hub's state, and they draw at the first showing, from the state in force. Most runs never show
// them, and a window drawn as it comes up must have its code and state at hand.
import { buildWhenShown } from './buildWhenShown';
import { followHubState } from './followHubState';
import { listen } from './host';
import { hub, type HubState } from './hub';
import { onPageLoad } from './pageLoad';

export function startPopupPage<Page>(
  load: () => Promise<Page>,
  draw: (page: Page, state: HubState | null) => void,
  onState?: (state: HubState) => void,
): void {
  onPageLoad(() => {
    const state = followHubState(hub(), onState);
    const page = load();
    const shown = buildWhenShown(() => {
      void page.then((loaded) => {
        state.stop();
        draw(loaded, state.last());
      });
    });
    // The shell's word that it has shown the window can come before the page sees itself visible.
    listen('window:opened', shown).catch(() => undefined);
  });
}
