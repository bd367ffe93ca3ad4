// Which widget a page shows, and the icon before its name.
import { WidgetKind, type WidgetSize } from '../../shared/widgets';

/** The kind named by the page address's `kind`; anything else, or none, is the now/next bar. */
export function kindFromSearch(search: string): WidgetKind {
  const named = new URLSearchParams(search).get('kind');
  return WidgetKind.find((kind) => kind === named) ?? 'nownext';
}

export const kindIcons: Readonly<Record<WidgetKind, string>> = {
  nownext: '⏱️',
  today: '🗓️',
  focus: '🎯',
  capture: '✏️',
  braindump: '🧠',
  checkin: '🙂',
  reminder: '🔔',
};

/** How many agenda items the today widget lists at each size. */
export const todayListLength: Readonly<Record<WidgetSize, number>> = { compact: 2, medium: 4, expanded: 7 };
