// A task's repeat tag: its rule read and worded in the current language, or nothing.
import { dictionary as t } from '../../../../shared/i18n';
import { recurrenceRule } from './recurrenceRule';

/** The words of a readable rule; an unreadable one, or one the wording cannot take, gives null. */
export function repeatWords(rrule: string | null): string | null {
  const spec = recurrenceRule(rrule);
  if (!spec) return null;
  try {
    return t.repeatText(spec) || null;
  } catch {
    // One bad rule must not take the list down with it: the row shows no tag instead.
    return null;
  }
}
