import { useCallback, useEffect, useRef, useState } from 'preact/hooks';

export type HeldValue<T> = {
  /** What the control shows: the choice while it is being sent, else the value held elsewhere. */
  value: T;
  /** True while a choice is being sent. */
  sending: boolean;
  /** Shows `choice` and sends it; when the send has ended the control shows the held value again. */
  send: (choice: T, call: (choice: T) => Promise<unknown>) => Promise<void>;
};

/**
 * A control (box, select, slider) whose value is held by the hub, the host or the server. A
 * form control keeps what the user chose in its own element state, and a render that brings the
 * same held value changes nothing; so without this a refused choice stays on screen. Ending
 * each send with a render puts the held value back into the element, right or wrong. When
 * sends overlap, only the last one's end counts.
 */
export function useHeldValue<T>(held: T): HeldValue<T> {
  const [sent, setSent] = useState<{ choice: T } | null>(null);
  const last = useRef(0);
  const mounted = useRef(true);
  useEffect(
    () => () => {
      mounted.current = false;
    },
    [],
  );
  const send = useCallback(async (choice: T, call: (choice: T) => Promise<unknown>) => {
    const mine = ++last.current;
    setSent({ choice });
    try {
      await call(choice);
    } catch {
      // The held value, shown again below, tells what became of the choice.
    } finally {
      if (mine === last.current && mounted.current) setSent(null);
    }
  }, []);
  return { value: sent ? sent.choice : held, sending: sent !== null, send };
}
