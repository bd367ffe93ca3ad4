import { useEffect, useRef, useState } from 'preact/hooks';
import { useReloadWatch, whenShown } from '../../surfaces/kit';

/**
 * Runs a card widget's actions: the failure flag is cleared when one starts and set when it
 * fails, unless `onFailure` takes the failure over (answers true). One action at a time: `busy`
 * lasts from the click until the widget's lists, loaded again after a success, are on screen,
 * and a click meanwhile sends nothing.
 */
export function useWidgetAction(onFailure: (failure: unknown) => boolean = () => false) {
  const [failed, setFailed] = useState(false);
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const mounted = useRef(true);
  const watch = useReloadWatch();
  useEffect(() => () => void (mounted.current = false), []);
  const run = async (call: () => Promise<unknown>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    setFailed(false);
    try {
      await call();
      // The server's change notice may come later or not at all: the widget asks at once.
      watch?.reloadAll();
    } catch (failure) {
      if (!onFailure(failure) && mounted.current) setFailed(true);
    } finally {
      await whenShown(watch);
      running.current = false;
      if (mounted.current) setBusy(false);
    }
  };
  return { failed, busy, run };
}
