// Query strings in form encoding: letters, digits and * - . _ stay, a blank becomes +, every
// other UTF-8 byte is percent-encoded (so a time stamp's : and + travel as %3A and %2B).

export type QueryPairs = ReadonlyArray<readonly [string, string | number | null | undefined]>;

/** "?a=1&b=2" in the given order, leaving out absent values; "" when none remain. */
export function formQuery(pairs: QueryPairs): string {
  const params = new URLSearchParams();
  for (const [key, value] of pairs) {
    if (value === null || value === undefined) continue;
    params.append(key, String(value));
  }
  const text = params.toString();
  return text === '' ? '' : `?${text}`;
}

/** A path parameter as a URI component; identifiers pass unchanged. */
export function pathParam(value: string): string {
  return encodeURIComponent(value);
}
