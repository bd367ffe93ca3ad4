// The focus view: one of four panels - the break, the running session, the close-out question
// or the start form - chosen afresh from the data on every render.
import { useMemo, useState } from 'preact/hooks';
import { useNow } from '../../../../shared/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { kvStore } from '../../../../shared/storage';
import { KeepScope, useLoader } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import type { FocusViewProps } from '../viewProps';
import { BreakCard } from './breakCard';
import { CloseOutCard } from './closeOutCard';
import { choosePanel, runningSession } from './focusPanel';
import { endBreak, readBreakUntil, startBreak } from './focusStore';
import type { HubCall } from './hubCall';
import { RunningPanel } from './runningPanel';
import { StartPanel } from './startPanel';
import './focus.css';

export function FocusView({ api, hub, state, reloadKey }: FocusViewProps) {
  const now = useNow(1000);
  const { showNotice } = useActionRunner();
  const store = useMemo(() => kvStore(), []);
  const question = state.live.focusQuestion;
  const focusKey = `${reloadKey}|${state.live.nowNext?.focus?.sessionId ?? ''}|${question?.sessionId ?? ''}`;
  const current = useLoader(api, (client) => client.focusCurrent(), focusKey);
  const todo = useLoader(api, (client) => client.allTasks('todo'), reloadKey);
  const [breakUntil, setBreakUntil] = useState(() => readBreakUntil(store));
  const tasks = todo.data ?? [];
  const data = { current: current.data ?? null, question };
  const panel = choosePanel(data, breakUntil, now);

  // The hub's answer may leave no live trace, so the view asks the server again itself.
  const callHub: HubCall = async (call) => {
    try {
      await call();
      return true;
    } catch {
      showNotice(t.actionFailed);
      return false;
    } finally {
      current.reload();
      todo.reload();
    }
  };

  const session = runningSession(data);
  let shown;
  // What each panel keeps typed lives while it is shown: the next panel starts afresh. Before the
  // first answer the start form stands in for whatever the answer will choose, so it replaces
  // nothing.
  const settled = current.data !== undefined;
  let shownName: string = panel;
  if (panel === 'break' && breakUntil !== null) {
    shown = (
      <BreakCard
        until={breakUntil}
        now={now}
        onEnd={() => {
          endBreak(store);
          setBreakUntil(null);
        }}
      />
    );
  } else if (panel === 'running' && session) {
    shownName = `running-${session.id}`;
    shown = (
      <div class="focus-grid">
        <RunningPanel key={session.id} api={api} session={session} tasks={tasks} now={now} store={store} hub={hub} callHub={callHub} />
      </div>
    );
  } else if (panel === 'closeout') {
    shown = (
      <CloseOutCard
        data={data}
        tasks={tasks}
        store={store}
        hub={hub}
        callHub={callHub}
        // The card counts from the view's clock, so the end is taken from it too: the real time
        // runs up to a second ahead of it, which would open the break at 5:01.
        onBreak={() => setBreakUntil(startBreak(store, now))}
      />
    );
  } else {
    shownName = 'start';
    shown = (
      <div class="focus-grid">
        <StartPanel nowItem={state.live.nowNext?.now ?? null} tasks={tasks} store={store} />
      </div>
    );
  }

  return (
    <section class="focus-view">
      <h1>{t.views.focus}</h1>
      <KeepScope name={shownName} slot={settled ? 'panel' : undefined}>
        {shown}
      </KeepScope>
    </section>
  );
}
