// The running focus with its ring and time left, or the lengths to start one on the current task.
import { dictionary } from '../../../shared/i18n';
import { rpcErrorCode } from '../../../shared/rpc';
import { formatDuration } from '../../../shared/time';
import { focusProgress, Ring, useLoader } from '../../../surfaces/kit';
import type { CardWidgetProps } from '../cardProps';
import { useWidgetAction } from '../useWidgetAction';
import { FocusStart } from './FocusStart';
import { runningSession } from './runningSession';
import './FocusWidget.css';

export function FocusWidget({ state, hub, api, size, now }: CardWidgetProps) {
  const snapshot = state.live.nowNext;
  const current = useLoader(api, (client) => client.focusCurrent(), `${snapshot?.focus?.sessionId ?? ''} ${state.live.changes}`);
  const session = runningSession(snapshot?.focus ?? null, current.data);
  // The session or the task has moved on: the focus view shows where things stand.
  const { failed, busy, run } = useWidgetAction((failure) => {
    const code = rpcErrorCode(failure);
    if (code !== 'not_found' && code !== 'conflict') return false;
    hub.openMain({ view: 'focus' }).catch(() => undefined);
    return true;
  });
  const failure = failed && <p class="wmuted">{dictionary.actionFailed}</p>;
  if (!session) return <FocusStart item={snapshot?.now ?? null} size={size} run={run} busy={busy} hub={hub} failure={failure} />;

  const { remainingSec, fraction } = focusProgress(session.startedAt, session.plannedEndAt, now);
  const timer = <span class="wtimer ltr">{formatDuration(remainingSec)}</span>;
  return (
    <>
      <div class="wfocus">
        {size !== 'compact' && (
          <Ring value={fraction} size={size === 'expanded' ? 150 : 110} stroke={9}>
            {timer}
          </Ring>
        )}
        <div class="wfocus-text">
          {size === 'compact' && timer}
          <span class="wtext" dir="auto">
            {session.title ?? dictionary.focusNoTask}
          </span>
          {size === 'expanded' && <p class="wmuted">{dictionary.focusOneStep}</p>}
        </div>
      </div>
      <div class="wbuttons">
        <button type="button" class="primary" disabled={busy} onClick={() => run(() => hub.endFocus(session.id, 'done'))}>
          {`✓ ${dictionary.btnFocusDoneTask}`}
        </button>
        <button type="button" disabled={busy} onClick={() => run(() => hub.nowAction({ action: 'stop_focus' }))}>
          {dictionary.btnFocusStop}
        </button>
      </div>
      {failure}
    </>
  );
}
