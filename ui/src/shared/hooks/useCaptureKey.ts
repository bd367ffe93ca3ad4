import { useCallback, useRef } from 'preact/hooks';

type HeldKey = { text: string; key: string };

export type CaptureKey = {
  /** The idempotency key of this text: the same one for every attempt while the text is unchanged. */
  keyFor: (text: string) => string;
  /** The text went through (or was dropped): a new text gets a new key, even when it reads the same. */
  forget: () => void;
};

/** One idempotency key per unchanged capture text, so a retry after a lost answer is no new capture. */
export function useCaptureKey(newKey: () => string = () => crypto.randomUUID()): CaptureKey {
  const held = useRef<HeldKey | null>(null);
  const keyFor = useCallback(
    (text: string) => {
      if (held.current?.text !== text) held.current = { text, key: newKey() };
      return held.current.key;
    },
    [newKey],
  );
  const forget = useCallback(() => {
    held.current = null;
  }, []);
  return { keyFor, forget };
}
