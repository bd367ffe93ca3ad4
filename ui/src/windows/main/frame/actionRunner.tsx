// The action runner: server changes made from lists, cards and panels, with the undo offer,
// the failure notice and the reload after each success. An action ends when its reload is on
// screen, not when the server answers: a control that waits for it takes no second click
// before the user can see that the first one worked. A change whose effect a view draws from
// the hub's state rather than from a reload is made through the hub, which takes the answer
// into its state before it replies: the view shows it as the action ends.
import { createContext, type ComponentChildren } from 'preact';
import { useCallback, useContext, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../shared/api';
import type { Hub } from '../../../shared/hub';
import { dictionary as t } from '../../../shared/i18n';
import { useReloadWatch, whenShown } from '../../../surfaces/kit';
import type { RunAction } from '../views/viewProps';
import { UndoGroupWatch } from './undoGroups';

export const undoOfferMs = 6000;
export const noticeMs = 2500;
export const defaultSnoozeShortMin = 15;

export type ActionRunner = {
  runAction: RunAction;
  /** Shows a text in the bar for a moment. */
  showNotice: (text: string) => void;
  /** The minutes of the short snooze preset. */
  snoozeShortMin: number;
};

const outside: ActionRunner = {
  runAction: () => Promise.resolve(false),
  showNotice: () => undefined,
  snoozeShortMin: defaultSnoozeShortMin,
};

export const ActionRunnerContext = createContext<ActionRunner>(outside);

export function useActionRunner(): ActionRunner {
  return useContext(ActionRunnerContext);
}

type Bar = { kind: 'undo' } | { kind: 'notice'; text: string } | null;

/** One bar slot and one timer: whatever is shown last replaces the rest. */
function useBar() {
  const [bar, setBar] = useState<Bar>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const show = useCallback((next: Bar, ms: number) => {
    if (timer.current !== null) clearTimeout(timer.current);
    setBar(next);
    timer.current = setTimeout(() => {
      timer.current = null;
      setBar(null);
    }, ms);
  }, []);
  const clearUndo = useCallback(() => {
    setBar((current) => {
      if (current?.kind !== 'undo') return current;
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = null;
      return null;
    });
  }, []);
  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );
  return { bar, show, clearUndo };
}

export type ActionRunnerProps = {
  api: ApiClient | null;
  hub: Hub;
  snoozeShortMin: number;
  /** A change went through: the lists reload. */
  onChanged: () => void;
  children?: ComponentChildren;
};

export function ActionRunnerProvider({ api, hub, snoozeShortMin, onChanged, children }: ActionRunnerProps) {
  const { bar, show, clearUndo } = useBar();
  const watch = useReloadWatch();
  // Actions in flight finish with the latest inputs, whichever render started them.
  const latest = useRef({ api, hub, onChanged, watch });
  latest.current = { api, hub, onChanged, watch };
  const [undoing, setUndoing] = useState(false);
  const undoRunning = useRef(false);

  const showNotice = useCallback((text: string) => show({ kind: 'notice', text }, noticeMs), [show]);

  const runAction = useCallback<RunAction>(
    async (action) => {
      const { api: client, hub: through } = latest.current;
      if (!client) return false;
      const watched = new UndoGroupWatch();
      try {
        await action(watched.watch(client), watched.watch(through));
      } catch {
        showNotice(t.actionFailed);
        return false;
      }
      // An offer left from an earlier change would now undo that one, not this.
      if (watched.madeGroup()) show({ kind: 'undo' }, undoOfferMs);
      else clearUndo();
      latest.current.onChanged();
      await whenShown(latest.current.watch);
      return true;
    },
    [show, showNotice, clearUndo],
  );

  // One undo per offer: a second click before the first one's reload is shown would revert an
  // older change group, perhaps one made on another device.
  const undo = useCallback(async () => {
    const client = latest.current.api;
    if (!client || undoRunning.current) return;
    undoRunning.current = true;
    setUndoing(true);
    try {
      await client.undo();
      latest.current.onChanged();
      await whenShown(latest.current.watch);
      showNotice(t.undone);
    } catch {
      showNotice(t.actionFailed);
    } finally {
      undoRunning.current = false;
      setUndoing(false);
    }
  }, [showNotice]);

  const runner = useMemo(() => ({ runAction, showNotice, snoozeShortMin }), [runAction, showNotice, snoozeShortMin]);

  return (
    <ActionRunnerContext.Provider value={runner}>
      {children}
      <UndoBar bar={bar} undoing={undoing} onUndo={undo} />
    </ActionRunnerContext.Provider>
  );
}

function UndoBar({ bar, undoing, onUndo }: { bar: Bar; undoing: boolean; onUndo: () => void }) {
  // The status region stays in the page so that screen readers announce what appears in it.
  return (
    <div class="undo-bar" role="status" hidden={bar === null}>
      {bar?.kind === 'undo' && (
        <>
          <span>{t.undoQuestion}</span>
          <button type="button" class="link" disabled={undoing} onClick={onUndo}>
            {t.undo}
          </button>
        </>
      )}
      {bar?.kind === 'notice' && <span>{bar.text}</span>}
    </div>
  );
}
