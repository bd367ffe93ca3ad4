// The text of one task panel field. It follows the stored value after every reload, except
// while the user is typing in it: a reload caused by another change must not wipe what is
// being typed. Leaving the field (or Enter) ends the typing.
import { useEffect, useRef, useState } from 'preact/hooks';

export type PanelField = {
  text: string;
  /** The user typed. */
  input: (text: string) => void;
  /** Typing ended; the field follows the stored value again from the next reload on. */
  settle: () => void;
  /** Shows the stored value again at once. */
  revert: () => void;
};

/** `source` is the record the stored text came from; a reload brings a new one. */
export function usePanelField(stored: string, source: object): PanelField {
  const [text, setText] = useState(stored);
  const typing = useRef(false);
  const latest = useRef(stored);
  latest.current = stored;

  useEffect(() => {
    if (!typing.current) setText(stored);
  }, [stored, source]);

  return {
    text,
    input: (value) => {
      typing.current = true;
      setText(value);
    },
    settle: () => {
      typing.current = false;
    },
    revert: () => {
      typing.current = false;
      setText(latest.current);
    },
  };
}
