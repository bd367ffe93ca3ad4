/** Runs `run` once the page has had its load event: at once when it already has. */
export function onPageLoad(run: () => void): void {
  if (document.readyState === 'complete') run();
  else window.addEventListener('load', run, { once: true });
}
