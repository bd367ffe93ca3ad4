import { useEffect, useState } from 'preact/hooks';
import { clock as systemClock, type Clock } from './clock';

/** The current time, refreshed every interval while the component lives. */
export function useNow(intervalMs = 1000, clock: Clock = systemClock): Date {
  const [now, setNow] = useState(() => clock.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(clock.now()), intervalMs);
    return () => clearInterval(timer);
  }, [intervalMs, clock]);
  return now;
}
