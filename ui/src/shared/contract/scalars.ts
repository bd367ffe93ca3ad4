// Scalar formats shared by records and requests. Patterns are compiled once at load.
import { z } from './zod';

// A Gregorian calendar date: day valid for its month, 29 February only in leap years.
const DATE =
  '(?:\\d{4}-(?:(?:0[13578]|1[02])-(?:0[1-9]|[12]\\d|3[01])|(?:0[469]|11)-(?:0[1-9]|[12]\\d|30)|02-(?:0[1-9]|1\\d|2[0-8]))' +
  '|(?:\\d\\d(?:0[48]|[2468][048]|[13579][26])|(?:[02468][048]|[13579][26])00)-02-29)';
const HHMM = '(?:[01]\\d|2[0-3]):[0-5]\\d';
const SECONDS = ':[0-5]\\d';
const FRACTION = '(?:\\.\\d+)?';
const ZONE = '(?:Z|[+-](?:[01]\\d|2[0-3]):[0-5]\\d)';

export const DATE_TIME_PATTERN = new RegExp(`^${DATE}T${HHMM}${SECONDS}${FRACTION}${ZONE}$`);
// Requests also take a local date-time; a zoned one still needs its seconds.
export const INPUT_DATE_TIME_PATTERN = new RegExp(
  `^${DATE}T${HHMM}(?:${SECONDS}${FRACTION}${ZONE}|(?:${SECONDS})?${FRACTION})$`,
);
export const ULID_PATTERN = /^[0-9A-HJKMNP-TV-Z]{26}$/;
export const EMAIL_PATTERN =
  /^(?:[A-Za-z0-9_'+\-]+\.)*[A-Za-z0-9_'+\-]*[A-Za-z0-9_+-]@(?:[A-Za-z0-9][A-Za-z0-9\-]*\.)+[A-Za-z]{2,}$/;
export const TIME_OF_DAY_PATTERN = /^([01]\d|2[0-3]):[0-5]\d$/;
export const PHONE_PATTERN = /^\+[1-9]\d{6,14}$/;
export const PHONE_MESSAGE = 'Use international form, e.g. +972501234567';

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
