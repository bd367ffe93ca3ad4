// The application shell: sidebar, top bar with the palette trigger and the bell, the current
// view, and what steers it (shortcuts, the hub's requests, the reload trigger, the clock).
import type { ComponentChildren } from 'preact';
import { useCallback, useEffect, useMemo, useState } from 'preact/hooks';
import { useNow } from '../../../shared/hooks';
import type { Hub, HubState, ViewName } from '../../../shared/hub';
import { dictionary as t } from '../../../shared/i18n';
import { kvStore } from '../../../shared/storage';
import { KeepScope, ReloadWatchContext, useDebounced, useOwnReloadWatch } from '../../../surfaces/kit';
import { ActionRunnerProvider } from '../frame/actionRunner';
import { mainKeys } from '../frame/mainKeys';
import { NavigationContext } from '../frame/navigation';
import { NotificationBell } from '../frame/notificationBell';
import { BreakdownPanel } from '../views/breakdown';
import type { Navigation, ViewApi } from '../views/viewProps';
import type { MainRequestLedger } from './mainRequests';
import { Palette } from './palette';
import { shortcutOf } from './shortcuts';
import { Sidebar } from './sidebar';
import { ViewOutlet } from './viewOutlet';
import { readStoredView } from './viewTable';

export const reloadSettleMs = 250;
export const clockTickMs = 60000;

export type ShellProps = {
  hub: Hub;
  state: HubState;
  api: ViewApi;
  /** The page's record of handled hub requests, which outlives this shell. */
  requests: MainRequestLedger;
  brand: ComponentChildren;
};

export function Shell({ hub, state, api, requests, brand }: ShellProps) {
  const store = useMemo(() => kvStore(), []);
  const [view, setView] = useState<ViewName>(() => readStoredView(store.get(mainKeys.mainTab)));
  const [localChanges, setLocalChanges] = useState(0);
  const [opening, setOpening] = useState<string | null>(null);
  const [planSeq, setPlanSeq] = useState(0);
  const [paletteOpen, setPaletteOpen] = useState(false);
  const changes = state.live.changes + localChanges;
  const reloadKey = useDebounced(changes, reloadSettleMs);
  // A change not yet passed on as the reload key is a reload the screen still owes.
  const watch = useOwnReloadWatch();
  const settling = useMemo(() => ({}), []);
  watch.owe(settling, changes !== reloadKey);
  const now = useNow(clockTickMs);

  // Owed from the raise itself, before any render: an action waiting on the watch cannot slip
  // through ahead of its reload.
  const raiseChanges = useCallback(() => {
    watch.owe(settling, true);
    setLocalChanges((n) => n + 1);
  }, [watch, settling]);
  const navigation = useMemo<Navigation>(() => {
    const go = (next: ViewName) => {
      setView(next);
      store.set(mainKeys.mainTab, next);
    };
    return {
      go,
      askCoach: (text) => {
        setOpening(text);
        go('coach');
      },
    };
  }, [store]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const shortcut = shortcutOf(event);
      if (!shortcut) return;
      event.preventDefault();
      if (shortcut.kind === 'palette') setPaletteOpen(true);
      else navigation.go(shortcut.view);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [navigation]);

  const mainSeq = state.mainRequest?.seq;
  useEffect(() => {
    const request = requests.take(state.mainRequest);
    if (!request) return;
    setPaletteOpen(false);
    if (typeof request.ask === 'string' && request.ask !== '') navigation.askCoach(request.ask);
    else navigation.go(request.view);
    if (request.plan === true) setPlanSeq(request.seq);
  }, [mainSeq]);

  const breakdown = state.breakdownRequest;
  useEffect(() => {
    if (requests.takeBreakdown(breakdown)) setView('tasks');
  }, [breakdown?.taskId, breakdown?.title]);

  const closeBreakdown = useCallback(() => hub.setBreakdownRequest(null).catch(() => undefined), [hub]);
  const coach = useMemo(
    () => ({ opening, onChanged: raiseChanges, onOpeningSent: () => setOpening(null) }),
    [opening, raiseChanges],
  );

  return (
    <ReloadWatchContext.Provider value={watch}>
      <NavigationContext.Provider value={navigation}>
        <ActionRunnerProvider api={api} hub={hub} snoozeShortMin={state.snoozeShortMin} onChanged={raiseChanges}>
          <div class="app">
            <Sidebar current={view} onGo={navigation.go} brand={brand} />
            <div class="content">
              <header class="topbar">
                <div class="topbar-start">
                  <button type="button" class="command-trigger" title={t.commandOpen} onClick={() => setPaletteOpen(true)}>
                    <span aria-hidden="true">🔍</span>
                    <span class="command-trigger-text">{t.commandPlaceholder}</span>
                    <kbd class="ltr" dir="ltr">
                      Ctrl K
                    </kbd>
                  </button>
                </div>
                <KeepScope name="bell">
                  <NotificationBell api={api} now={now} reloadKey={reloadKey} onStarted={() => navigation.go('focus')} />
                </KeepScope>
              </header>
              <main id="main" class={view === 'coach' && !breakdown ? 'view view-fill' : 'view'}>
                {breakdown && <BreakdownPanel key={breakdown.taskId} api={api} request={breakdown} onClose={closeBreakdown} />}
                {/* What is typed in a view is there again when the view is shown again. */}
                <KeepScope name={`view-${view}`}>
                  <ViewOutlet view={view} inputs={{ api, hub, state, now, reloadKey, planSeq, coach }} />
                </KeepScope>
              </main>
            </div>
          </div>
          <KeepScope name="palette">{paletteOpen && <Palette hub={hub} onClose={() => setPaletteOpen(false)} />}</KeepScope>
        </ActionRunnerProvider>
      </NavigationContext.Provider>
    </ReloadWatchContext.Provider>
  );
}
