// Local days: the range of a day, whole days between two times and the labels built on them.
import { dictionary } from '../../../shared/i18n';
import { formatTime } from '../../../shared/time';

export type DayRange = { from: string; to: string };

const dayMs = 86400000;

/** The local midnight that starts the day of `time`. */
export function startOfLocalDay(time: Date, addDays = 0): Date {
  return new Date(time.getFullYear(), time.getMonth(), time.getDate() + addDays);
}

/** Local midnight to the next local midnight, as UTC ISO texts. */
export function localDayRange(time: Date): DayRange {
  return { from: startOfLocalDay(time).toISOString(), to: startOfLocalDay(time, 1).toISOString() };
}

/** Whole local days from b's day to a's day; days of 23 or 25 hours count as one. */
export function dayDifference(a: Date, b: Date): number {
  return Math.round((startOfLocalDay(a).getTime() - startOfLocalDay(b).getTime()) / dayMs);
}

/** "Today 09:30", "Tomorrow 09:30", a weekday within the week ahead, else the date. */
export function relativeDayLabel(time: string, now: Date): string {
  const at = new Date(time);
  const t = formatTime(time);
  const d = dayDifference(at, now);
  if (d === 0) return `${dictionary.today} ${t}`;
  if (d === 1) return `${dictionary.tomorrow} ${t}`;
  if (d === -1) return `${dictionary.yesterday} ${t}`;
  if (d >= 2 && d <= 6) return dictionary.onDay(at.getDay(), t);
  return dictionary.onDate(at, t);
}

const two = (n: number) => String(n).padStart(2, '0');

/** The value of a date-time input for a time: local "YYYY-MM-DDTHH:MM", or empty. */
export function datetimeLocalValue(time: string | null | undefined): string {
  if (!time) return '';
  const d = new Date(time);
  if (Number.isNaN(d.getTime())) return '';
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}T${two(d.getHours())}:${two(d.getMinutes())}`;
}

/** What a date-time input holds (a local time) as the ISO instant it names; null for an empty or unreadable text. */
export function localInputInstant(text: string): string | null {
  if (text.trim() === '') return null;
  const time = new Date(text);
  return Number.isNaN(time.getTime()) ? null : time.toISOString();
}
