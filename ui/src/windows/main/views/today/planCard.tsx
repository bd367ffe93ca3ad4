// The day plan: asked of the server on request, its blocks taken out or kept, the kept ones
// with a start time applied together.
import { useEffect, useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import type { DayPlan, PlanBlock } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { formatTime } from '../../../../shared/time';
import { Card, useNewest } from '../../../../surfaces/kit';
import { useBusyAction } from '../useBusy';

type Props = { api: ApiClient | null; planSeq: number };

/**
 * The plan and its making. A click and a plan request from the hub may both be on their way:
 * only the newer one's answer is shown, and the card works until that one has answered. An
 * answer that comes after the card has gone is dropped.
 */
function usePlan(api: ApiClient | null, planSeq: number) {
  // Numbered, so that each new answer starts with every block kept.
  const [plan, setPlan] = useState<{ plan: DayPlan; n: number } | null>(null);
  const [failed, setFailed] = useState(false);
  const asking = useNewest();

  const make = async () => {
    if (!api) return;
    setFailed(false);
    const answer = await asking.take(() => api.dayPlan());
    if (!answer) return;
    if (answer.ok) setPlan((before) => ({ plan: answer.value, n: (before?.n ?? 0) + 1 }));
    else setFailed(true);
  };

  useEffect(() => {
    if (planSeq > 0 && api) void make();
  }, [planSeq, api]);

  return { plan, busy: asking.waiting, failed, make, drop: () => setPlan(null) };
}

function BlockItem({ block, removed, onToggle }: { block: PlanBlock; removed: boolean; onToggle: () => void }) {
  return (
    <li class={removed ? 'removed' : undefined}>
      <span class="tl-time ltr">{block.startAt ? formatTime(block.startAt) : '—'}</span>
      <span class="plan-title" dir="auto">
        {block.title}
      </span>
      {block.estimateMin !== null && <span class="chip ltr">{t.minutes(block.estimateMin)}</span>}
      {block.startAt ? (
        <button type="button" class="ghost" aria-pressed={removed} onClick={onToggle}>
          {removed ? t.planKeep : t.planRemove}
        </button>
      ) : (
        <span class="muted">{t.planNoTime}</span>
      )}
    </li>
  );
}

function ShownPlan({ plan, onDone }: { plan: DayPlan; onDone: () => void }) {
  const { busy, run } = useBusyAction();
  // Positions, not task ids: a plan may hold a task twice, and each block is toggled alone.
  const [removed, setRemoved] = useState<ReadonlySet<number>>(new Set());
  const toggle = (i: number) =>
    setRemoved((before) => {
      const next = new Set(before);
      if (!next.delete(i)) next.add(i);
      return next;
    });
  const kept = plan.blocks.flatMap((b, i) => (b.startAt && !removed.has(i) ? [{ taskId: b.taskId, startAt: b.startAt }] : []));
  const approve = async () => {
    if (await run((api) => api.applyDayPlan({ blocks: kept }))) onDone();
  };
  return (
    <Card icon="🪄" title={t.planTitle} className="plan-card" action={t.planEnergy(plan.energy)}>
      {plan.blocks.length === 0 ? (
        <p class="muted">{t.planEmpty}</p>
      ) : (
        <ol class="plan-list">
          {plan.blocks.map((block, i) => (
            <BlockItem key={i} block={block} removed={removed.has(i)} onToggle={() => toggle(i)} />
          ))}
        </ol>
      )}
      <div class="plan-actions">
        {kept.length > 0 && (
          <button type="button" class="primary" disabled={busy} onClick={() => void approve()}>
            {t.planApprove}
          </button>
        )}
        <button type="button" class="ghost" onClick={onDone}>
          {t.planDismiss}
        </button>
      </div>
    </Card>
  );
}

export function PlanCard({ api, planSeq }: Props) {
  const { plan, busy, failed, make, drop } = usePlan(api, planSeq);
  if (plan) return <ShownPlan key={plan.n} plan={plan.plan} onDone={drop} />;
  return (
    <div class="plan-cta">
      <button type="button" class="primary" disabled={busy} onClick={() => void make()}>
        {busy ? t.planWorking : `🪄 ${t.planButton}`}
      </button>
      {failed && <span class="error">{t.actionFailed}</span>}
    </div>
  );
}
