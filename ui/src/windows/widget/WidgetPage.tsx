// The widget page: one widget per window, the kind named by the page address. It renders from
// the hub state; the card widgets also read server lists with their own client, and the rest
// goes through the hub.
import type { FunctionComponent } from 'preact';
import { useEffect, useMemo } from 'preact/hooks';
import { useAppearance, useHubLocale, useHubState, useNow } from '../../shared/hooks';
import type { Hub, HubState } from '../../shared/hub';
import { dictionary } from '../../shared/i18n';
import { widgetPixelSize, type WidgetKind } from '../../shared/widgets';
import { KeepScope, SignInContext, useSignIn, type ClientSource } from '../../surfaces/kit';
import { installDragRegions, persistPositionOnMove, scaleWindow, setWindowOpacity } from '../../surfaces/widgetWindow';
import { barScaler, type ScaleWindow } from './barScale';
import type { CardWidgetsProps } from './cardWidgetPage';
import { NowNextBar } from './NowNextBar';

/** What the page asks of its own window. */
export type PageWindow = {
  persistPositionOnMove: () => Promise<() => void>;
  scaleWindow: ScaleWindow;
  installDragRegions: (doc: Document) => () => void;
  setOpacity: (value: number) => Promise<unknown>;
};

const ownWindow: PageWindow = { persistPositionOnMove, scaleWindow, installDragRegions, setOpacity: setWindowOpacity };

const quietly = (call: Promise<unknown>) => void call.catch(() => undefined);

export type WidgetPageProps = {
  kind: WidgetKind;
  hub: Hub;
  /** What draws a card widget; the now/next bar needs none. */
  cards?: FunctionComponent<CardWidgetsProps>;
  window?: PageWindow;
  clientSource?: ClientSource;
};

export function WidgetPage({ kind, hub, cards: Cards, window: own = ownWindow, clientSource }: WidgetPageProps) {
  const state = useHubState<HubState>(hub);
  const locale = useHubLocale(state);
  const appearance = useAppearance(state);
  const now = useNow();
  const scale = useMemo(() => barScaler(own.scaleWindow), [own]);
  const signIn = useSignIn(state);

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
  // The widget's opacity is its window's: the engine lays each repaint of a see-through pixel
  // over what it drew there before, so the page paints opaque and the compositing manager lets
  // the desktop through (without one, the widget shows opaque).
  const opacity = state?.opacity;
  useEffect(() => {
    if (opacity !== undefined) quietly(own.setOpacity(opacity));
  }, [own, opacity]);

  if (!state) return null;
  const size = state.widgets?.[kind]?.size ?? 'medium';
  // Keyed by the language and the session, so a language change creates the widget afresh, and
  // a sign-out or a new sign-in leaves nothing of what the earlier session loaded or typed.
  const session = signIn.key;
  const key = `${locale} ${session}`;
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
  if (!Cards) return null;
  // What is typed in a card outlives the card made anew for a language change, not the sign-in.
  return (
    <SignInContext.Provider value={signIn.seen}>
      <KeepScope key={session}>
        <Cards kind={kind} frameKey={key} state={state} hub={hub} size={size} now={now} mascot={appearance.mascot} clientSource={clientSource} />
      </KeepScope>
    </SignInContext.Provider>
  );
}
