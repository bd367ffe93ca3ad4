// Small pieces the formatters of both languages share.
import type { SnoozePreset } from '../contract/vocabularies';

export type TextDirection = 'rtl' | 'ltr';
export type DayPart = 'morning' | 'afternoon' | 'evening' | 'night';

/** The snooze presets the interface offers, in order; the others are never offered. */
export const shownSnoozePresets = ['short', '1h', 'tomorrow'] as const satisfies readonly SnoozePreset[];
export type ShownSnoozePreset = (typeof shownSnoozePresets)[number];

/** A title, name or text is used only when present and not empty. */
export function present(text: string | null | undefined): text is string {
  return typeof text === 'string' && text !== '';
}

export function isNumber(value: number | null | undefined): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}

export function twoDigits(n: number): string {
  return String(n).padStart(2, '0');
}

/** Long weekday, day of month and long month name, in the conventions of the given locale. */
export function longDate(locale: 'en-GB' | 'he-IL', date: Date): string {
  return new Intl.DateTimeFormat(locale, { weekday: 'long', day: 'numeric', month: 'long' }).format(date);
}
