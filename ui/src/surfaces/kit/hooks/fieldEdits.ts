// What the user changed in an editor, field by field. An editor kept open for long (its view left
// and shown again, its row moved to another group) outlives changes made elsewhere to its record:
// a field the user has not changed shows the record as it is now and is never sent, so Save cannot
// put back a value that another device has since replaced.

/** One field the user changed: what it showed when they began, and what it holds now. */
export type FieldEdit = { from: string; text: string };

/** The user's changes to an editor's fields; a field without one was not changed. */
export type FieldEdits<F extends string> = Partial<Record<F, FieldEdit>>;

export function withoutEdit<F extends string>(edits: FieldEdits<F>, field: F): FieldEdits<F> {
  if (!(field in edits)) return edits;
  const rest = { ...edits };
  delete rest[field];
  return rest;
}

/**
 * The changes once the user has typed `text` into `field`, which showed `shown` while it was
 * unchanged. Typed back to what it showed when they began, the field is unchanged again.
 */
export function typedInto<F extends string>(edits: FieldEdits<F>, field: F, text: string, shown: string): FieldEdits<F> {
  const from = edits[field]?.from ?? shown;
  return text === from ? withoutEdit(edits, field) : { ...edits, [field]: { from, text } };
}

/** What each field shows: the user's text where they changed it, the record's current value elsewhere. */
export function shownTexts<F extends string>(edits: FieldEdits<F>, current: Readonly<Record<F, string>>): Record<F, string> {
  const shown: Record<F, string> = { ...current };
  for (const field of Object.keys(edits) as F[]) shown[field] = edits[field]!.text;
  return shown;
}

/** The fields to send, by their typed text: those the user changed, unless the record already holds the same. */
export function changedTexts<F extends string>(edits: FieldEdits<F>, current: Readonly<Record<F, string>>): Partial<Record<F, string>> {
  const changed: Partial<Record<F, string>> = {};
  for (const field of Object.keys(edits) as F[]) {
    const { text } = edits[field]!;
    if (text !== current[field]) changed[field] = text;
  }
  return changed;
}

/** A request that carries no field: there is nothing to send. */
export function isEmptyRequest(request: object): boolean {
  return Object.keys(request).length === 0;
}
