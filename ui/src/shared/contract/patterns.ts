// The text patterns of the contract's scalar formats, compiled once at load. Plain expressions,
// so code that only matches a format (the hub's call checks) loads none of the schemas.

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
