// A field whose text is sent and then emptied. The answer can come long after the send, and the
// user may have typed on meanwhile: only the text that went out is emptied, never newer typing.
import { useCallback, useState } from 'preact/hooks';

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

export function useDraft(initial = ''): Draft {
  const [text, setText] = useState(initial);
  const sent = useCallback((value: string) => setText(afterSent(value)), []);
  const failed = useCallback((value: string) => setText(afterFailed(value)), []);
  return { text, setText, sent, failed };
}
