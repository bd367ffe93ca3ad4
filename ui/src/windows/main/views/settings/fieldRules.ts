// What the reminders section accepts from its number fields and its phone field.
import { check, phoneFormat } from '../../../../shared/contract';

/** The entry as a whole number within min..max, or null when it is refused. */
export function readWholeNumber(text: string, min: number, max: number): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const value = Number(trimmed);
  return Number.isInteger(value) && value >= min && value <= max ? value : null;
}

export type PhoneEntry = { ok: true; phone: string | null } | { ok: false };

/** Blanks and dashes go; nothing left means no number; anything else must be in E.164 form. */
export function readPhone(text: string): PhoneEntry {
  const phone = text.replace(/[\s-]/g, '');
  if (phone === '') return { ok: true, phone: null };
  return check(phoneFormat, phone).ok ? { ok: true, phone } : { ok: false };
}
