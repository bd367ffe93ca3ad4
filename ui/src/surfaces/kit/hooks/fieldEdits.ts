// What the user changed in an editor, field by field. An editor kept open for long (its view left
// and shown again, its row moved to another group) outlives changes made elsewhere to its record:
// a field the user has not typed in shows the record as it is now and is never sent, so Save
// cannot put back a value that another device has since replaced. A field the user has typed in
// shows their text until the editor closes, even one typed back to where it began: the record
// must never take the field over under the caret.

/** One field the user changed: what it showed when they began, and what it holds now. */
export type FieldEdit = { from: string; text: string };

/** The user's changes to an editor's fields; a field without one was not typed in. */
export type FieldEdits<F extends string> = Partial<Record<F, FieldEdit>>;

export function withoutEdit<F extends string>(edits: FieldEdits<F>, field: F): FieldEdits<F> {
  if (!(field in edits)) return edits;
  const rest = { ...edits };
  delete rest[field];
  return rest;
}

/**
 * The changes once the user has typed `text` into `field`, which showed `shown` while it was
 * untouched. The field keeps the text it began from, whatever the user types after.
 */
export function typedInto<F extends string>(edits: FieldEdits<F>, field: F, text: string, shown: string): FieldEdits<F> {
  return { ...edits, [field]: { from: edits[field]?.from ?? shown, text } };
}

/** What each field shows: the user's text where they typed, the record's current value elsewhere. */
export function shownTexts<F extends string>(edits: FieldEdits<F>, current: Readonly<Record<F, string>>): Record<F, string> {
  const shown: Record<F, string> = { ...current };
  for (const field of Object.keys(edits) as F[]) shown[field] = edits[field]!.text;
  return shown;
}

/**
 * The fields to send, by their typed text: those whose text differs from what they showed when the
 * user began. Typed back to that, a field is not sent, though the record has changed since.
 */
export function changedTexts<F extends string>(edits: FieldEdits<F>): Partial<Record<F, string>> {
  const changed: Partial<Record<F, string>> = {};
  for (const field of Object.keys(edits) as F[]) {
    const { from, text } = edits[field]!;
    if (text !== from) changed[field] = text;
  }
  return changed;
}

/** A request that carries no field: there is nothing to send. */
export function isEmptyRequest(request: object): boolean {
  return Object.keys(request).length === 0;
}
