// Capture and alert stay hidden until the shell shows them, and many runs never show them: such a
// page builds what it draws when it is first shown, not when it loads.

export type PageVisibility = Pick<Document, 'visibilityState' | 'addEventListener' | 'removeEventListener'>;

/** Calls `build` once, as soon as the page is visible: at once when it already is. */
export function buildWhenShown(build: () => void, page: PageVisibility = document): void {
  const buildIfShown = () => {
    if (page.visibilityState !== 'visible') return;
    page.removeEventListener('visibilitychange', buildIfShown);
    build();
  };
  page.addEventListener('visibilitychange', buildIfShown);
  buildIfShown();
}
