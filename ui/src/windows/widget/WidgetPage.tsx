// The widget page: one widget per window, the kind named by the page address. It renders from
// the hub state, reads server lists with its own client and sends the rest through the hub.
import type { FunctionComponent } from 'preact';
import { useEffect, useMemo } from 'preact/hooks';
import { useAppearance, useHubLocale, useHubState, useNow } from '../../shared/hooks';
import type { Hub, HubState } from '../../shared/hub';
import { dictionary } from '../../shared/i18n';
import { widgetPixelSize, type WidgetKind } from '../../shared/widgets';
import { mascotContext, ReloadWatchContext, sessionKey, useApiClient, useOwnReloadWatch, type ClientSource } from '../../surfaces/kit';
import { installDragRegions, persistPositionOnMove, scaleWindow } from '../../surfaces/widgetWindow';
import { barScaler, type ScaleWindow } from './barScale';
import { BrainDumpWidget, CaptureWidget, CheckInWidget } from './cardWidgets';
import type { CardWidgetProps } from './cardProps';
import { FocusWidget } from './FocusWidget';
import { NowNextBar } from './NowNextBar';
import { ReminderWidget } from './ReminderWidget';
import { TodayWidget } from './TodayWidget';
import { WidgetFrame } from './WidgetFrame';

/** What the page asks of its own window. */
export type PageWindow = {
  persistPositionOnMove: () => Promise<() => void>;
  scaleWindow: ScaleWindow;
  installDragRegions: (doc: Document) => () => void;
};

const ownWindow: PageWindow = { persistPositionOnMove, scaleWindow, installDragRegions };

const cardWidgets: Readonly<Record<Exclude<WidgetKind, 'nownext'>, FunctionComponent<CardWidgetProps>>> = {
  today: TodayWidget,
  focus: FocusWidget,
  capture: CaptureWidget,
  braindump: BrainDumpWidget,
  checkin: CheckInWidget,
  reminder: ReminderWidget,
};

const quietly = (call: Promise<unknown>) => void call.catch(() => undefined);

export type WidgetPageProps = { kind: WidgetKind; hub: Hub; window?: PageWindow; clientSource?: ClientSource };

export function WidgetPage({ kind, hub, window: own = ownWindow, clientSource }: WidgetPageProps) {
  const state = useHubState<HubState>(hub);
  const locale = useHubLocale(state);
  const appearance = useAppearance(state);
  const now = useNow();
  const api = useApiClient(state, clientSource);
  const scale = useMemo(() => barScaler(own.scaleWindow), [own]);
  const watch = useOwnReloadWatch();

  useEffect(() => {
    let gone = false;
    let stop: (() => void) | undefined;
    own.persistPositionOnMove().then(
      (stopSaving) => (gone ? stopSaving() : (stop = stopSaving)),
      () => undefined, // without the move events, positions are simply not saved
    );
    const stopDragging = own.installDragRegions(document);
    return () => {
      gone = true;
      stop?.();
      stopDragging();
    };
  }, [own]);
  useEffect(() => {
    document.title = dictionary.widgetNames[kind];
  }, [kind, locale]);

  if (!state) return null;
  const size = state.widgets?.[kind]?.size ?? 'medium';
  // Keyed by the language and the session, so a language change creates the widget afresh, and
  // a sign-out or a new sign-in leaves nothing of what the earlier session loaded or typed.
  const key = `${locale} ${sessionKey(state, clientSource)}`;
  if (kind === 'nownext') {
    return (
      <NowNextBar
        key={key}
        state={state}
        now={now}
        size={size}
        onNowAction={(body) => hub.nowAction(body)}
        onAck={(reminderId, action) => hub.ack(reminderId, action)}
        onEndFocus={(sessionId, outcome) => hub.endFocus(sessionId, outcome)}
        onBreakdown={(taskId, title) => {
          quietly(hub.setBreakdownRequest({ taskId, title }));
          quietly(hub.openMain({ view: 'tasks' }));
        }}
        onOpenMain={() => quietly(hub.openMain({ view: 'home' }))}
        onModeChange={(mode) => scale(mode, widgetPixelSize('nownext', size))}
      />
    );
  }
  const Widget = cardWidgets[kind];
  return (
    <ReloadWatchContext.Provider value={watch}>
      <mascotContext.Provider value={appearance.mascot}>
        <WidgetFrame key={key} kind={kind} hub={hub} size={size} opacity={state.opacity}>
          <Widget state={state} hub={hub} api={api} size={size} now={now} />
        </WidgetFrame>
      </mascotContext.Provider>
    </ReloadWatchContext.Provider>
  );
}
