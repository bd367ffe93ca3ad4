import type { PageVisibility } from './buildWhenShown';

/**
 * Runs `run` once the page is visible: at once when it is, else when it turns visible. The
 * returned function cancels a run still waiting.
 */
export function onceVisible(run: () => void, page: PageVisibility = document): () => void {
  if (page.visibilityState === 'visible') {
    run();
    return () => {};
  }
  const runIfVisible = () => {
    if (page.visibilityState !== 'visible') return;
    page.removeEventListener('visibilitychange', runIfVisible);
    run();
  };
  page.addEventListener('visibilitychange', runIfVisible);
  return () => page.removeEventListener('visibilitychange', runIfVisible);
}
