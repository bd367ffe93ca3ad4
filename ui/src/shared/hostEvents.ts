// Events from the shell reach a page through one call the page keeps open: the shell answers it
// with every event queued for this window (those sent while the page loaded included), and each
// is dispatched on window as HOST_EVENT, where listen() and the bridge hear it.
import { HOST_EVENT, hostCommand, invoke } from './host';
import { onPageLoad } from './pageLoad';

/** The shell's answer to a call that a newer one of the same window replaced. */
export const REPLACED = 'events are collected by a newer call';
/** After a failed call (the shell busy, the page leaving), the next one waits this long. */
export const RETRY_MS = 1000;

export type CollectDeps = {
  invoke: (command: string) => Promise<unknown>;
  target: EventTarget;
  wait: (ms: number) => Promise<void>;
};

const shellDeps = (): CollectDeps => ({
  invoke: (command) => invoke(command),
  target: window,
  wait: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
});

/** Collects and dispatches events until the shell says a newer collector took over. */
export async function collectHostEvents(deps: CollectDeps = shellDeps()): Promise<void> {
  const collect = hostCommand('core:event', 'collect');
  for (;;) {
    let events: unknown;
    try {
      events = await deps.invoke(collect);
    } catch (failure) {
      if (failure === REPLACED) return;
      await deps.wait(RETRY_MS);
      continue;
    }
    if (!Array.isArray(events)) {
      await deps.wait(RETRY_MS);
      continue;
    }
    for (const detail of events) deps.target.dispatchEvent(new CustomEvent(HOST_EVENT, { detail }));
  }
}

/** Starts collecting once the page has loaded: a call still open would hold back its load event. */
export function collectHostEventsOnLoad(): void {
  onPageLoad(() => void collectHostEvents());
}
