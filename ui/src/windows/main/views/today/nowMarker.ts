// Where the now marker stands in today's timeline.
import type { AgendaItem } from '../../../../shared/contract';

/**
 * The index of the item the marker stands before: the first timed item after now; past the
 * last item when none is, and -1 (no marker) for an empty day. All-day items never count.
 */
export function nowMarkerIndex(items: readonly Pick<AgendaItem, 'at' | 'allDay'>[], now: Date): number {
  if (items.length === 0) return -1;
  const t = now.getTime();
  const next = items.findIndex((item) => !item.allDay && Date.parse(item.at) > t);
  return next === -1 ? items.length : next;
}
