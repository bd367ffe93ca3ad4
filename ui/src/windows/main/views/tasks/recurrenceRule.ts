// Reads a task's repeat rule: a DTSTART line with a named zone and one RRULE line, a small
// subset of the iCalendar recurrence format. Anything outside the subset reads as no rule.
import type { RecurrenceDay, RecurrenceSpec } from '../../../../shared/i18n';

type Freq = RecurrenceSpec['freq'];

const startLine = /^DTSTART;TZID=([A-Za-z0-9_+\-/]+):(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})$/;
const untilValue = /^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z$/;
const dayItem = /^(-1|[1-5])?(SU|MO|TU|WE|TH|FR|SA)$/;
const dayCodes = ['SU', 'MO', 'TU', 'WE', 'TH', 'FR', 'SA'];
const allowedNames = new Set(['FREQ', 'INTERVAL', 'BYDAY', 'BYMONTHDAY', 'COUNT', 'UNTIL']);
const freqs: readonly Freq[] = ['DAILY', 'WEEKLY', 'MONTHLY'];

/** A whole number within the range, written in decimal; anything else is null. */
function wholeNumber(text: string, min: number, max: number): number | null {
  // Plain decimal only: Number() alone would also take "0x10", "1e1" and blanks.
  if (!/^\d+(\.\d+)?$/.test(text)) return null;
  const value = Number(text);
  return Number.isInteger(value) && value >= min && value <= max ? value : null;
}

/** Month 1..12 and a day that the month has (29 February only in leap years). */
function isCalendarDate(year: number, month: number, day: number): boolean {
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= new Date(Date.UTC(year, month, 0)).getUTCDate();
}

/** NAME=VALUE parts; a repeated name, an empty part or a part without exactly one "=" fails. */
function readParts(list: string): Map<string, string> | null {
  const parts = new Map<string, string>();
  for (const part of list.split(';')) {
    const pieces = part.split('=');
    const [name, value] = pieces;
    if (pieces.length !== 2 || !name || value === undefined || parts.has(name)) return null;
    parts.set(name, value);
  }
  return parts;
}

function readByDay(value: string | undefined, freq: Freq): RecurrenceDay[] | null {
  if (value === undefined) return [];
  const days: RecurrenceDay[] = [];
  for (const item of value.split(',')) {
    const match = dayItem.exec(item);
    if (!match) return null;
    const nth = match[1] === undefined ? null : Number(match[1]);
    if (nth !== null && freq !== 'MONTHLY') return null;
    days.push({ day: dayCodes.indexOf(match[2] ?? ''), nth });
  }
  return days;
}

function readByMonthDay(value: string | undefined, freq: Freq): number[] | null {
  if (value === undefined) return [];
  if (freq !== 'MONTHLY') return null;
  const days: number[] = [];
  for (const item of value.split(',')) {
    const day = wholeNumber(item, 1, 31);
    if (day === null) return null;
    days.push(day);
  }
  return days;
}

/** The ISO instant of an UNTIL value, or undefined when it is not one (null means absent). */
function readUntil(value: string | undefined): string | null | undefined {
  if (value === undefined) return null;
  const m = untilValue.exec(value);
  if (!m) return undefined;
  const [, y, mo, d, h, mi, s] = m.map(Number) as [number, number, number, number, number, number, number];
  if (!isCalendarDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return undefined;
  return `${m[1]}-${m[2]}-${m[3]}T${m[4]}:${m[5]}:${m[6]}.000Z`;
}

/** The rule as a RecurrenceSpec, or null when the text is not a rule this client can read. */
export function recurrenceRule(text: string | null | undefined): RecurrenceSpec | null {
  if (!text) return null;
  const lines = text
    .split('\n')
    .map((line) => line.replace(/\r$/, '').trim())
    .filter((line) => line !== '');
  if (lines.length !== 2) return null;
  const [first = '', second = ''] = lines;

  const start = startLine.exec(first);
  if (!start) return null;
  const [, zone = '', year = '', month = '', day = '', hour = '', minute = ''] = start;
  if (Number(hour) > 23 || Number(minute) > 59) return null;
  // An impossible start date (month 13, 31 April) would word a weekday or day that never comes.
  if (!isCalendarDate(Number(year), Number(month), Number(day))) return null;

  if (!second.startsWith('RRULE:')) return null;
  const parts = readParts(second.slice('RRULE:'.length));
  if (!parts) return null;
  for (const name of parts.keys()) if (!allowedNames.has(name)) return null;

  const freq = freqs.find((f) => f === parts.get('FREQ'));
  if (!freq) return null;
  const intervalText = parts.get('INTERVAL');
  const interval = intervalText === undefined ? 1 : wholeNumber(intervalText, 1, 99);
  const byDay = readByDay(parts.get('BYDAY'), freq);
  const byMonthDay = readByMonthDay(parts.get('BYMONTHDAY'), freq);
  const countText = parts.get('COUNT');
  const count = countText === undefined ? null : wholeNumber(countText, 1, 1000);
  const until = readUntil(parts.get('UNTIL'));
  if (interval === null || !byDay || !byMonthDay || until === undefined) return null;
  if (countText !== undefined && count === null) return null;

  return {
    freq,
    interval,
    byDay,
    byMonthDay,
    until,
    count,
    start: { date: `${year}-${month}-${day}`, time: `${hour}:${minute}`, timeZone: zone },
  };
}
