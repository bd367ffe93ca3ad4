import type { AgendaItem } from '../../../shared/contract';

/** The day's items still to come: all-day ones, and those whose end (else time) is not past. */
export function remainingToday(items: readonly AgendaItem[], now: Date): AgendaItem[] {
  const t = now.getTime();
  return items.filter((item) => item.allDay || Date.parse(item.endsAt ?? item.at) >= t);
}
