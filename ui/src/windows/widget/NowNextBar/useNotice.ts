import { useEffect, useRef, useState } from 'preact/hooks';

/** How long a notice stands in place of the next line. */
export const noticeMs = 4000;

/**
 * A short text that clears itself `noticeMs` after it was set. Setting the text that already
 * shows does not lengthen its time.
 */
export function useNotice() {
  const [text, setText] = useState<string | null>(null);
  const shown = useRef<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const show = (next: string) => {
    if (shown.current === next) return;
    clearTimeout(timer.current);
    shown.current = next;
    setText(next);
    timer.current = setTimeout(() => {
      shown.current = null;
      setText(null);
    }, noticeMs);
  };
  return { text, show };
}
