// Capture and alert stay hidden until the shell shows them, and many runs never show them: such a
// page builds what it draws when it is first shown, not when it loads.

export type PageVisibility = {
  readonly visibilityState: DocumentVisibilityState;
  addEventListener(type: 'visibilitychange', listener: () => void): void;
  removeEventListener(type: 'visibilitychange', listener: () => void): void;
};

/**
 * Calls `build` once, at the first sign that the page is shown: it turns visible (at once when it
 * already is), or the returned function is called, by a caller told of the showing sooner.
 */
export function buildWhenShown(build: () => void, page: PageVisibility = document): () => void {
  let built = false;
  const buildOnce = () => {
    if (built) return;
    built = true;
    page.removeEventListener('visibilitychange', buildIfVisible);
    build();
  };
  const buildIfVisible = () => {
    if (page.visibilityState === 'visible') buildOnce();
  };
  page.addEventListener('visibilitychange', buildIfVisible);
  buildIfVisible();
  return buildOnce;
}
