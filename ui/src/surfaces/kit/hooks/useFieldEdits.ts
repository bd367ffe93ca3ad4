// An editor's fields kept in the nearest keep as the user's changes alone, not as a copy of the
// record taken when the editor opened: the rest follows the record as it is reloaded.
import { useCallback, useRef } from 'preact/hooks';
import { changedTexts, shownTexts, typedInto, withoutEdit, type FieldEdits } from './fieldEdits';
import { useKept } from './textKeep';

export type FieldEditor<F extends string> = {
  /** What each field shows. */
  shown: Record<F, string>;
  /** The fields the user changed from what they showed, by their typed text: only these go out on Save. */
  changed: Partial<Record<F, string>>;
  /** The user typed `text` into `field`. */
  type: (field: F, text: string) => void;
  /** Takes back what was typed into `field`: it shows the record's value again. */
  drop: (field: F) => void;
  /** Takes back every change (the editor closes). */
  forget: () => void;
};

/** The changes kept under `key` to fields whose record values are now `current`. */
export function useFieldEdits<F extends string>(key: string, current: Readonly<Record<F, string>>): FieldEditor<F> {
  const [edits, setEdits, forget] = useKept<FieldEdits<F>>(key, {});
  const latest = useRef(current);
  latest.current = current;
  const type = useCallback((field: F, text: string) => setEdits((now) => typedInto(now, field, text, latest.current[field])), [setEdits]);
  const drop = useCallback((field: F) => setEdits((now) => withoutEdit(now, field)), [setEdits]);
  return { shown: shownTexts(edits, current), changed: changedTexts(edits), type, drop, forget };
}
