import { useEffect, useRef, useState } from 'preact/hooks';
import { useBusy, useReloadWatch } from '../../surfaces/kit';

/**
 * Runs a card widget's actions: the failure flag is cleared when one starts and set when it
 * fails, unless `onFailure` takes the failure over (answers true). One action at a time, through
 * the kit's busy guard: `busy` lasts from the click until the widget's lists, loaded again after
 * a success, are on screen, and a click meanwhile sends nothing.
 */
export function useWidgetAction(onFailure: (failure: unknown) => boolean = () => false) {
  const [failed, setFailed] = useState(false);
  const mounted = useRef(true);
  const watch = useReloadWatch();
  const { busy, whileBusy } = useBusy();
  useEffect(() => () => void (mounted.current = false), []);
  const run = (call: () => Promise<unknown>) =>
    whileBusy(async () => {
      setFailed(false);
      try {
        await call();
        // The server's change notice may come later or not at all: the widget asks at once.
        watch?.reloadAll();
      } catch (failure) {
        if (!onFailure(failure) && mounted.current) setFailed(true);
      }
    });
  return { failed, busy, run };
}
