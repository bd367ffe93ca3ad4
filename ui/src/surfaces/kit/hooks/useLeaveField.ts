// A field saved by itself when the user leaves it. It follows the stored value after every
// reload, except while the user is typing in it, so a reload caused by another change does not
// wipe what is being typed. Three ways a typed text could be lost are closed here for every such
// field: a half-typed number or date is never sent as "cleared" (the field shows the stored value
// again); Enter followed by leaving sends once; and a field removed while the user is in it (the
// panel closed, the view switched) saves what was typed, since the engine reports no blur then.
// Only what the user changed is sent: leaving is judged against what the field showed when the
// user began typing this time, and nothing moves that while they type. A text typed back to that
// sends nothing, even when another device has changed the value meanwhile (the field then shows
// the value stored now); any other text is sent, whatever answers of earlier saves come late.
// Only when that text was the user's own and its save failed (so it was never stored), before or
// while they type, is leaving judged against the value stored at that moment instead: the failed
// text left again is sent once more, and no value another device stored meanwhile hides the user's.
import { useEffect, useRef, useState } from 'preact/hooks';
import { fieldText } from './fieldText';
import { useSaveOnRemoval } from './useSaveOnRemoval';

/** What leaving the field does: the request to send (null: nothing), and whether the text goes back. */
export type FieldChange<R> = { request: R | null; revert: boolean };

type Typed = Pick<HTMLInputElement, 'value'> & { validity?: Pick<ValidityState, 'badInput'> };

/**
 * A text the field stands for: the stored value, or a text sent by leaving. `failed` once that
 * save has failed: the text was never stored, so it stands for whatever is stored.
 */
type Standing = { readonly text: string; failed: boolean };

const standing = (text: string): Standing => ({ text, failed: false });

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
 * new one). `decide` turns the typed text into the change to send, judged against `shown`: the
 * text the field showed when the user began typing (the stored value, or the text last sent while
 * its save is on its way), not the stored value of whatever reload came since; but when that sent
 * text's save has failed, the value stored when the user leaves.
 */
export function useLeaveField<R>(stored: string, source: object, decide: (text: string, shown: string) => FieldChange<R>, save: SaveField<R>): LeaveField {
  const [text, setText] = useState(stored);
  const [unreadable, setUnreadable] = useState(false);
  // Read synchronously: the field can go away before the typed text has been rendered.
  const typed = useRef<string | null>(null);
  const halfTyped = useRef(false);
  // The value the field stands for while the user is not typing in it: the stored one, or the
  // text last sent until a reload brings a newer value. A reload is newer than any answer still
  // to come, so no answer moves it; a failure only marks the sent text.
  const shows = useRef(standing(stored));
  // What the field showed when the user began typing this time: fixed until they leave.
  const from = useRef(shows.current);
  const latest = useRef({ stored, decide, save });
  latest.current = { stored, decide, save };
  const typing = () => typed.current !== null || halfTyped.current;

  useEffect(() => {
    shows.current = standing(stored);
    if (typing()) return;
    setText(stored);
  }, [stored, source]);

  // Once the field has gone, its last save still goes out, but there is nothing left to show.
  const gone = useRef(false);
  // The element last typed into. A half-typed entry is not in the page's value at all, so an
  // unchanged value would not make the page redraw it: it is put back on the element itself.
  const element = useRef<Typed | null>(null);
  const show = (value: Standing) => {
    shows.current = value;
    if (gone.current) return;
    setText(value.text);
    setUnreadable(false);
    if (element.current) element.current.value = value.text;
  };
  const showStored = () => show(standing(latest.current.stored));

  const commit = () => {
    const wasHalfTyped = halfTyped.current;
    const shipped = typed.current;
    typed.current = null;
    halfTyped.current = false;
    if (wasHalfTyped) return showStored();
    if (shipped === null) return;
    // A failed text was never stored: what the user changes is whatever is stored when they leave.
    const shown = from.current.failed ? latest.current.stored : from.current.text;
    // Judged all the same, so a field's own notes on its text (a range shown) follow it.
    const change = latest.current.decide(shipped, shown);
    // The same object while a save is on its way, so its failure still marks what the field shows.
    if (shipped === shown) return shows.current.failed ? showStored() : show(shows.current);
    if (change.revert) showStored();
    if (!change.request) return;
    const sent = standing(shipped);
    shows.current = sent;
    void latest.current.save(change.request).then((ok) => {
      // On the sent text itself: a typing begun from it, before this answer or after, is judged anew.
      if (!ok) sent.failed = true;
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
      if (!typing()) from.current = shows.current;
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
