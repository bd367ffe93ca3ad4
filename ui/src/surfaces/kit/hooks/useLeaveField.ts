// A field saved by itself when the user leaves it. It follows the stored value after every
// reload, except while the user is typing in it, so a reload caused by another change does not
// wipe what is being typed. Three ways a typed text could be lost are closed here for every such
// field: a half-typed number or date is never sent as "cleared" (the field shows the stored value
// again); Enter followed by leaving sends once; and a field removed while the user is in it (the
// panel closed, the view switched) saves what was typed, since the engine reports no blur then.
// Only what the user changed is sent: a text typed back to what the field showed when they began
// sends nothing, even when another device has changed the value meanwhile; the field then shows
// the value stored now.
import { useEffect, useRef, useState } from 'preact/hooks';
import { fieldText } from './fieldText';
import { useSaveOnRemoval } from './useSaveOnRemoval';

/** What leaving the field does: the request to send (null: nothing), and whether the text goes back. */
export type FieldChange<R> = { request: R | null; revert: boolean };

type Typed = Pick<HTMLInputElement, 'value'> & { validity?: Pick<ValidityState, 'badInput'> };

/** Sends one field's change; resolves false when it failed. */
export type SaveField<R> = (request: R) => Promise<boolean>;

export type LeaveField = {
  text: string;
  /** The field holds a half-typed entry that cannot be read. */
  unreadable: boolean;
  /** The user typed; pass the field itself. */
  input: (field: Typed) => void;
  /** The user left the field (or pressed Enter): send its change, or show the stored value again. */
  commit: () => void;
};

/**
 * `stored` is the text the saved value shows; `source` the record it came from (a reload brings a
 * new one). `decide` turns the typed text into the change to send.
 */
export function useLeaveField<R>(stored: string, source: object, decide: (text: string) => FieldChange<R>, save: SaveField<R>): LeaveField {
  const [text, setText] = useState(stored);
  const [unreadable, setUnreadable] = useState(false);
  // Read synchronously: the field can go away before the typed text has been rendered.
  const typed = useRef<string | null>(null);
  const halfTyped = useRef(false);
  // The text last sent and not yet reloaded: Enter and then Tab must not send it twice.
  const sent = useRef<string | null>(null);
  // The text the field showed of the record when the user began typing (or last saved from it).
  const from = useRef(stored);
  const latest = useRef({ stored, decide, save });
  latest.current = { stored, decide, save };

  useEffect(() => {
    sent.current = null;
    if (typed.current !== null || halfTyped.current) return;
    setText(stored);
    from.current = stored;
  }, [stored, source]);

  // Once the field has gone, its last save still goes out, but there is nothing left to show.
  const gone = useRef(false);
  // The element last typed into. A half-typed entry is not in the page's value at all, so an
  // unchanged value would not make the page redraw it: it is put back on the element itself.
  const element = useRef<Typed | null>(null);
  const showStored = () => {
    if (gone.current) return;
    from.current = latest.current.stored;
    setText(latest.current.stored);
    setUnreadable(false);
    if (element.current) element.current.value = latest.current.stored;
  };

  const commit = () => {
    const wasHalfTyped = halfTyped.current;
    const shipped = typed.current;
    typed.current = null;
    halfTyped.current = false;
    if (wasHalfTyped) return showStored();
    if (shipped === null) return;
    // Judged all the same, so a field's own notes on its text (a range shown) follow it.
    const change = latest.current.decide(shipped);
    if (shipped === from.current) return showStored();
    if (change.revert) showStored();
    if (!change.request || sent.current === shipped) return;
    sent.current = shipped;
    void latest.current.save(change.request).then((ok) => {
      if (ok) from.current = shipped;
      else if (sent.current === shipped) sent.current = null;
    });
  };
  useSaveOnRemoval(() => {
    gone.current = true;
    commit();
  });

  return {
    text,
    unreadable,
    input: (field) => {
      element.current = field;
      const value = fieldText(field);
      halfTyped.current = value === null;
      typed.current = value;
      setUnreadable(value === null);
      setText(value ?? '');
    },
    commit,
  };
}
