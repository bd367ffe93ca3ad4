// The text of one task panel field. It follows the stored value after every reload, except
// while the user is typing in it: a reload caused by another change must not wipe what is
// being typed. Leaving the field (or Enter) ends the typing and sends the field's change once.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { UpdateTaskRequest } from '../../../../shared/contract';
import type { FieldChange } from './panelFields';

/** Sends one field's change; resolves false when it failed. */
export type SaveField = (request: UpdateTaskRequest) => Promise<boolean>;

export type PanelField = {
  text: string;
  /** The user typed. */
  input: (text: string) => void;
  /** The user left the field: send its change, or show the stored value again when refused. */
  commit: (change: FieldChange) => void;
};

/** `source` is the record the stored text came from; a reload brings a new one. */
export function usePanelField(stored: string, source: object, save: SaveField): PanelField {
  const [text, setText] = useState(stored);
  const typing = useRef(false);
  // The text last sent and not yet reloaded: Enter and then Tab must not send it twice.
  const sent = useRef<string | null>(null);
  const latest = useRef(stored);
  latest.current = stored;

  useEffect(() => {
    sent.current = null;
    if (!typing.current) setText(stored);
  }, [stored, source]);

  return {
    text,
    input: (value) => {
      typing.current = true;
      setText(value);
    },
    commit: (change) => {
      typing.current = false;
      if (change.revert) setText(latest.current);
      if (!change.request || sent.current === text) return;
      const shipped = text;
      sent.current = shipped;
      void save(change.request).then((ok) => {
        if (!ok && sent.current === shipped) sent.current = null;
      });
    },
  };
}
