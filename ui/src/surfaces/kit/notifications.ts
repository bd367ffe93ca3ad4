// The order of fired reminders and the minutes until a time: the notification bell's and the
// reminder widget's rules.
import type { Reminder } from '../../shared/contract';
import { isFiredReminder } from './helpers/tasks';

/** Minutes-until answers only within one week. */
export const maxMinutesUntil = 10080;

/** The fired reminders, critical ones first, then the latest fire time first. */
export function sortFiredReminders(reminders: readonly Reminder[]): Reminder[] {
  const rank = (r: Reminder) => (r.level === 'critical' ? 0 : 1);
  return reminders.filter(isFiredReminder).sort((a, b) => rank(a) - rank(b) || Date.parse(b.fireAt) - Date.parse(a.fireAt));
}

/** Whole minutes to the target, rounded up; none for a time past, now, over a week ahead or not a time. */
export function minutesUntil(target: string, now: Date): number | null {
  const diff = Date.parse(target) - now.getTime();
  if (!Number.isFinite(diff) || diff <= 0) return null;
  const minutes = Math.ceil(diff / 60000);
  return minutes <= maxMinutesUntil ? minutes : null;
}
