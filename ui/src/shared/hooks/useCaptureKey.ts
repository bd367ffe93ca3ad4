import { useCallback, useRef } from 'preact/hooks';

export type HeldKey = { text: string; key: string };

export type CaptureKey = {
  /** The idempotency key of this text: the same one for every attempt while the text is unchanged. */
  keyFor: (text: string) => string;
  /** The text went through (or was dropped): a new text gets a new key, even when it reads the same. */
  forget: () => void;
};

/**
 * One idempotency key per unchanged capture text, so a retry after a lost answer is no new capture.
 * `holder` keeps the key where the text is kept, when the text outlives the field.
 */
export function useCaptureKey(newKey: () => string = () => crypto.randomUUID(), holder?: { current: HeldKey | null }): CaptureKey {
  const own = useRef<HeldKey | null>(null);
  const held = holder ?? own;
  const keyFor = useCallback(
    (text: string) => {
      if (held.current?.text !== text) held.current = { text, key: newKey() };
      return held.current.key;
    },
    [newKey, held],
  );
  const forget = useCallback(() => {
    held.current = null;
  }, [held]);
  return { keyFor, forget };
}
