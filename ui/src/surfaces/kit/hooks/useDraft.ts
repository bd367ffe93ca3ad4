// A field whose text is sent and then emptied. The answer can come long after the send, and the
// user may have typed on meanwhile: only the text that went out is emptied, never newer typing.
// The text is kept in the nearest keep, so it outlives its field: a card closed and opened again,
// or a view left and shown again, finds it there.
import { useCallback } from 'preact/hooks';
import { useCaptureKey, type CaptureKey, type HeldKey } from '../../../shared/hooks/useCaptureKey';
import { useKept, useKeptRef } from './textKeep';

/** The field's text after `sent` went through: empty while it still holds what was sent. */
export function afterSent(sent: string): (current: string) => string {
  return (current) => (current.trim() === sent.trim() ? '' : current);
}

/** The field's text after `sent` failed: back in the field unless the user has typed anew. */
export function afterFailed(sent: string): (current: string) => string {
  return (current) => (current.trim() === '' ? sent : current);
}

export type Draft = {
  text: string;
  /** The user typed. */
  setText: (text: string) => void;
  /** `sent` went through: empty the field if it still holds it. */
  sent: (sent: string) => void;
  /** `sent` was taken out of the field and failed: give it back if the field is still empty. */
  failed: (sent: string) => void;
};

/** The draft kept under `key` in the nearest keep. */
export function useDraft(key: string, initial = ''): Draft {
  const [text, setText] = useKept(key, initial);
  const sent = useCallback((value: string) => setText(afterSent(value)), [setText]);
  const failed = useCallback((value: string) => setText(afterFailed(value)), [setText]);
  return { text, setText, sent, failed };
}

/**
 * A draft that goes out as a capture. Its idempotency key is kept beside its text: a retry from a
 * field shown anew is the same capture, not a second one.
 */
export function useCaptureDraft(key: string): Draft & { captureKey: CaptureKey } {
  const draft = useDraft(key);
  const captureKey = useCaptureKey(undefined, useKeptRef<HeldKey | null>(`${key}:capture-key`, null));
  return { ...draft, captureKey };
}
