import { useEffect, useRef, useState } from 'preact/hooks';

/**
 * Runs a card widget's actions: the failure flag is cleared when one starts and set when it
 * fails, unless `onFailure` takes the failure over (answers true). No guard against a second
 * click: each click sends its call.
 */
export function useWidgetAction(onFailure: (failure: unknown) => boolean = () => false) {
  const [failed, setFailed] = useState(false);
  const mounted = useRef(true);
  useEffect(() => () => void (mounted.current = false), []);
  const run = async (call: () => Promise<unknown>) => {
    setFailed(false);
    try {
      await call();
    } catch (failure) {
      if (!onFailure(failure) && mounted.current) setFailed(true);
    }
  };
  return { failed, run };
}
