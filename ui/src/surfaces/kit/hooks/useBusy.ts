import { useCallback, useRef, useState } from 'preact/hooks';
import { useReloadWatch, whenShown } from './reloadWatch';

export type Busy = {
  busy: boolean;
  /**
   * Runs the work unless work started here is still running; a second click meanwhile does
   * nothing. The work counts as running until the reloads it caused are on screen.
   */
  whileBusy: (work: () => Promise<unknown>) => Promise<void>;
};

/** One action at a time for a group of buttons, checked at the click itself, before any render. */
export function useBusy(): Busy {
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const watch = useReloadWatch();
  const whileBusy = useCallback(
    async (work: () => Promise<unknown>) => {
      if (running.current) return;
      running.current = true;
      setBusy(true);
      try {
        await work();
      } finally {
        await whenShown(watch);
        running.current = false;
        setBusy(false);
      }
    },
    [watch],
  );
  return { busy, whileBusy };
}
