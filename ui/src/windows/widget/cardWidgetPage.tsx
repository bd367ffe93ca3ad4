// The card widgets with what only they need: the page's REST client and reload watch. Loaded
// apart from the widget page, so that the now/next bar's window never builds the server contract.
import type { FunctionComponent } from 'preact';
import type { Hub, HubState } from '../../shared/hub';
import type { WidgetKind, WidgetSize } from '../../shared/widgets';
import { mascotContext, ReloadWatchContext, useApiClient, useOwnReloadWatch, type ClientSource } from '../../surfaces/kit';
import type { CardWidgetProps } from './cardProps';
import { BrainDumpWidget, CaptureWidget, CheckInWidget } from './cardWidgets';
import { FocusWidget } from './FocusWidget';
import { ReminderWidget } from './ReminderWidget';
import { TodayWidget } from './TodayWidget';
import { WidgetFrame } from './WidgetFrame';

export type CardKind = Exclude<WidgetKind, 'nownext'>;

export const cardWidgets: Readonly<Record<CardKind, FunctionComponent<CardWidgetProps>>> = {
  today: TodayWidget,
  focus: FocusWidget,
  capture: CaptureWidget,
  braindump: BrainDumpWidget,
  checkin: CheckInWidget,
  reminder: ReminderWidget,
};

export type CardWidgetsProps = {
  kind: CardKind;
  /** Changes with the language and the session: the widget is then made anew. */
  frameKey: string;
  state: HubState;
  hub: Hub;
  size: WidgetSize;
  now: Date;
  mascot: boolean;
  clientSource?: ClientSource;
};

export function CardWidgets({ kind, frameKey, state, hub, size, now, mascot, clientSource }: CardWidgetsProps) {
  const api = useApiClient(state, clientSource);
  const watch = useOwnReloadWatch();
  const Widget = cardWidgets[kind];
  return (
    <ReloadWatchContext.Provider value={watch}>
      <mascotContext.Provider value={mascot}>
        <WidgetFrame key={frameKey} kind={kind} hub={hub} size={size}>
          <Widget state={state} hub={hub} api={api} size={size} now={now} />
        </WidgetFrame>
      </mascotContext.Provider>
    </ReloadWatchContext.Provider>
  );
}
