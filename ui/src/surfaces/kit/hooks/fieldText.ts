// What a form field holds as far as the page can tell. A number or date field that holds a
// half-typed entry ("5-", a date with one part erased) reports its value as "", the same as an
// emptied field; only `validity.badInput` tells the two apart.

type Field = Pick<HTMLInputElement, 'value'> & { validity?: Pick<ValidityState, 'badInput'> };

/** The field's text, or null while it holds an entry the engine cannot read. */
export function fieldText(field: Field): string | null {
  return field.validity?.badInput ? null : field.value;
}
