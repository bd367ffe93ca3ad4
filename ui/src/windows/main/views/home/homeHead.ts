// The home view's head: the part of the day for the greeting, and the mascot's one line about
// what comes next.
import type { AgendaItem, NowItem } from '../../../../shared/contract';
import { dictionary as t, type DayPart } from '../../../../shared/i18n';

/** How far ahead the mascot names the next event. */
export const lookAheadMinutes = 120;

export function dayPart(time: Date): DayPart {
  const hour = time.getHours();
  if (hour >= 5 && hour <= 11) return 'morning';
  if (hour >= 12 && hour <= 16) return 'afternoon';
  if (hour >= 17 && hour <= 21) return 'evening';
  return 'night';
}

/** The first timed event still ahead decides alone; then the current item; then a free moment. */
export function mascotLine(items: readonly AgendaItem[], nowItem: NowItem | null | undefined, now: Date): string {
  const next = items.find((item) => item.kind === 'event' && !item.allDay && Date.parse(item.at) > now.getTime());
  if (next) {
    const minutes = Math.round((Date.parse(next.at) - now.getTime()) / 60000);
    if (minutes <= lookAheadMinutes) return t.suggestNextEvent(minutes, next.title);
  }
  if (nowItem) return t.suggestNow(nowItem.title);
  return t.suggestFree;
}
