// Scalar formats shared by records and requests.
import {
  DATE_TIME_PATTERN,
  EMAIL_PATTERN,
  INPUT_DATE_TIME_PATTERN,
  PHONE_MESSAGE,
  PHONE_PATTERN,
  TIME_OF_DAY_PATTERN,
  ULID_PATTERN,
} from './patterns';
import { z } from './zod';

export * from './patterns';

export const dateTimeFormat = z.string().check(z.regex(DATE_TIME_PATTERN, 'Invalid date-time'));
export const inputDateTimeFormat = z.string().check(z.regex(INPUT_DATE_TIME_PATTERN, 'Invalid date-time'));
export const ulidFormat = z.string().check(z.regex(ULID_PATTERN, 'Invalid ULID'));
export const emailFormat = z
  .string()
  .check(z.trim(), z.toLowerCase(), z.maxLength(254), z.regex(EMAIL_PATTERN, 'Invalid email'));
export const passwordFormat = z.string().check(z.minLength(8, 'At least 8 characters'), z.maxLength(200));
export const timeOfDayFormat = z.string().check(z.regex(TIME_OF_DAY_PATTERN, 'Invalid time of day'));
export const phoneFormat = z.string().check(z.regex(PHONE_PATTERN, PHONE_MESSAGE));

/** A whole number within the safe-integer range. */
export const integer = z.int();

/** A whole number no less than min. */
export function integerFrom(min: number) {
  return integer.check(z.minimum(min));
}

/** A whole number from min to max, both included. */
export function integerIn(min: number, max: number) {
  return integer.check(z.minimum(min), z.maximum(max));
}

/** Text trimmed first; the limits apply to the trimmed text, which becomes the value. */
export function trimmedText(min: number, max: number) {
  return z.string().check(z.trim(), z.minLength(min), z.maxLength(max));
}

function numberFromText(value: unknown): unknown {
  if (typeof value !== 'string' || !/^\s*[+-]?\d+(?:\.\d+)?\s*$/.test(value)) return value;
  return Number(value);
}

/** A query number, read from text when it arrives as text. */
export function queryInteger(min: number, max: number, fallback: number) {
  return z._default(z.pipe(z.transform(numberFromText), integerIn(min, max)), fallback);
}
