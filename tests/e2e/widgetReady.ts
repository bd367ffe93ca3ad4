import type { WidgetKind } from '../../ui/src/shared/widgets/widgetRegistry';

/** What a widget shows once it has its data (the demo day's). */
export const widgetReady: Record<WidgetKind, string> = {
  nownext: '.widget .title',
  today: '.wlist li',
  focus: '.wbuttons button',
  capture: '.wcapture input',
  braindump: '.wcapture textarea',
  checkin: '.face.on',
  reminder: '.wreminder',
};
