import { useEffect, useRef } from 'preact/hooks';

/** Calls `tick` every `everyMs` while `active`; the latest `tick` is called, the count goes on. */
export function useInterval(active: boolean, everyMs: number, tick: () => void): void {
  const latest = useRef(tick);
  latest.current = tick;
  useEffect(() => {
    if (!active) return;
    const id = setInterval(() => latest.current(), everyMs);
    return () => clearInterval(id);
  }, [active, everyMs]);
}
