import { useCallback, useRef, useState } from 'preact/hooks';
import { useReloadWatch, whenShown } from '../../../surfaces/kit';
import { useActionRunner } from '../frame/actionRunner';
import type { RunAction } from './viewProps';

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

export type BusyAction = {
  busy: boolean;
  /** `runAction` for this group of buttons: false at once while its last action is still running. */
  run: RunAction;
};

/** The action runner guarded by `useBusy`: the buttons that send stay busy until their result shows. */
export function useBusyAction(): BusyAction {
  const { runAction } = useActionRunner();
  const { busy, whileBusy } = useBusy();
  const run = useCallback<RunAction>(
    async (action) => {
      let ok = false;
      await whileBusy(async () => {
        ok = await runAction(action);
      });
      return ok;
    },
    [runAction, whileBusy],
  );
  return { busy, run };
}
