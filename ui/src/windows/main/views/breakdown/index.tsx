// The breakdown panel: the server's proposal of steps for one task, to accept or decline. The
// frame mounts it afresh for each task, above the current view.
import { useEffect, useState } from 'preact/hooks';
import type { BreakdownProposal } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { rpcErrorCode } from '../../../../shared/rpc';
import { useActionRunner } from '../../frame/actionRunner';
import { useBusy } from '../useBusy';
import type { BreakdownPanelProps } from '../viewProps';
import './breakdown.css';

type Proposal = { kind: 'working' } | { kind: 'proposed'; proposal: BreakdownProposal } | { kind: 'failed'; already: boolean };

export function BreakdownPanel({ api, request, onClose }: BreakdownPanelProps) {
  const { runAction } = useActionRunner();
  // The panel stands while the hub holds the request: its buttons stay busy until the hub has
  // let it go, so a second click cannot decide the same proposal again.
  const { busy, whileBusy } = useBusy();
  const [state, setState] = useState<Proposal>({ kind: 'working' });
  const taskId = request.taskId;

  useEffect(() => {
    if (!api) return;
    let current = true;
    setState({ kind: 'working' });
    api.breakdownProposal(taskId).then(
      (proposal) => current && setState({ kind: 'proposed', proposal }),
      (failure: unknown) => current && setState({ kind: 'failed', already: rpcErrorCode(failure) === 'conflict' }),
    );
    return () => {
      current = false;
    };
  }, [api, taskId]);

  const proposal = state.kind === 'proposed' ? state.proposal : null;

  const accept = () =>
    whileBusy(async () => {
      if (proposal && (await runAction((client) => client.decideBreakdown(proposal.proposalId, true)))) await onClose();
    });

  const decline = () =>
    whileBusy(async () => {
      // Declining only tells the server; the panel closes whatever it answers.
      if (proposal && api) api.decideBreakdown(proposal.proposalId, false).catch(() => undefined);
      await onClose();
    });

  return (
    <section class="card breakdown-panel" aria-live="polite">
      <h2>{t.breakdownQuestion(request.title)}</h2>
      {state.kind === 'working' && <p class="muted">{t.breakdownWorking}</p>}
      {state.kind === 'failed' && <p class="muted">{state.already ? t.breakdownAlready : t.breakdownUnavailable}</p>}
      {proposal && (
        <ol>
          {proposal.steps.map((step, i) => (
            <li key={i}>
              <span dir="auto">{step.title}</span>
              {step.estimateMin !== null && <span class="muted"> · {t.focusMinutes(step.estimateMin)}</span>}
            </li>
          ))}
        </ol>
      )}
      <div class="actions">
        {proposal && (
          <button type="button" class="primary" disabled={busy} onClick={() => void accept()}>
            {t.btnBreakdownAccept}
          </button>
        )}
        <button type="button" disabled={busy} onClick={() => void decline()}>
          {proposal ? t.btnBreakdownDecline : t.cancel}
        </button>
      </div>
    </section>
  );
}
