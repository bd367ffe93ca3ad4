// A field saved when it is left must also save when it goes away with the user still in it: the
// engine fires no blur or focusout for a focused element taken out of the page (a panel closed, a
// view or section switched).
import { useEffect, useRef } from 'preact/hooks';

/** Calls the latest `save` once, when the component goes away. */
export function useSaveOnRemoval(save: () => void): void {
  const latest = useRef(save);
  latest.current = save;
  useEffect(() => () => latest.current(), []);
}
