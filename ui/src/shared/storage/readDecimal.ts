// Numbers kept in the store as text are decimal: digits with an optional sign and fraction, as
// String(number) writes them in the ranges stored. Number() alone would also take "0x14",
// "0b1", "1e3", "Infinity" and a blank.
const DECIMAL = /^\s*[+-]?\d+(?:\.\d+)?\s*$/;

/** The stored text as a decimal number, or NaN when it is absent or no decimal. */
export function readDecimal(text: string | null): number {
  return text !== null && DECIMAL.test(text) ? Number(text) : NaN;
}
