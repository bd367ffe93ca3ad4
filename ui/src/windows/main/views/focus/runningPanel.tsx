// The running session: the countdown, the task and its current step, and the ways to finish,
// get unstuck, jot a thought down or pause.
import { useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import type { FocusSession, Task } from '../../../../shared/contract';
import type { Hub } from '../../../../shared/hub';
import { dictionary as t } from '../../../../shared/i18n';
import type { KvStore } from '../../../../shared/storage';
import { formatDuration } from '../../../../shared/time';
import { Card, Mascot, Ring, focusProgress, openSubSteps, pauseRecord, pickById, useKept } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { useBusy } from '../useBusy';
import { DumpCard } from './dumpCard';
import { readStepChoice, writePause, writeStepChoice } from './focusStore';
import type { HubCall } from './hubCall';
import { StuckCard, SwitchCard } from './stuckCards';

type SubCard = 'stuck' | 'switch' | 'dump';

type Props = {
  api: ApiClient | null;
  session: FocusSession;
  tasks: readonly Task[];
  now: Date;
  store: KvStore;
  hub: Hub;
  callHub: HubCall;
};

export function RunningPanel({ api, session, tasks, now, store, hub, callHub }: Props) {
  const { runAction } = useActionRunner();
  const { busy, whileBusy } = useBusy();
  const [chosen, setChosen] = useState(() => readStepChoice(store, session.id));
  // Kept with the dump text while the panel is shown: one sub-card at a time, none losing its text.
  const [open, setOpen] = useKept<SubCard | null>('open-card', null);
  const steps = openSubSteps(tasks, session.taskId);
  const step = pickById(steps, chosen) ?? null;
  const subject = step?.title ?? session.title ?? '';
  const { remainingSec, fraction } = focusProgress(session.startedAt, session.plannedEndAt, now);

  const choose = (stepId: string) => {
    setChosen(stepId);
    writeStepChoice(store, { sessionId: session.id, stepId });
    setOpen(null);
  };
  const toggle = (card: SubCard) => setOpen((shown) => (shown === card ? null : card));

  const stepDone = () =>
    whileBusy(async () => {
      if (!step) return;
      if (!(await runAction((client) => client.updateTask(step.id, { status: 'done' })))) return;
      const next = steps.find((s) => s.id !== step.id);
      if (next) choose(next.id);
    });

  const pause = () =>
    whileBusy(async () => {
      // Built from what the timer shows now, not from when the hub answers.
      const record = pauseRecord(remainingSec, session.taskId, session.title);
      if (await callHub(() => hub.nowAction({ action: 'stop_focus' }))) writePause(store, record);
    });

  return (
    <>
      <Card className="focus-running">
        <div class="focus-stage">
          <Ring value={fraction} size={220} stroke={14}>
            <div class="focus-time ltr" role="timer" aria-live="off">
              {formatDuration(remainingSec)}
            </div>
            <span class="muted">{t.focusLeft}</span>
          </Ring>
          <div class="focus-subject">
            <div class="focus-task" dir="auto">
              {session.title ?? t.focusNoTask}
            </div>
            {step && (
              <div class="focus-step">
                <span class="muted">{t.focusNowStep}</span> <span dir="auto">{step.title}</span>
              </div>
            )}
            <p class="muted">{t.focusOneStep}</p>
          </div>
          <Mascot size={64} />
        </div>
        <div class="focus-actions">
          <button type="button" class="primary" disabled={busy} onClick={() => whileBusy(() => callHub(() => hub.endFocus(session.id, 'done')))}>
            ✓ {t.btnFocusDoneTask}
          </button>
          {step && (
            <button type="button" disabled={busy} onClick={stepDone}>
              {t.focusStepDone}
            </button>
          )}
          <button type="button" aria-expanded={open === 'stuck'} onClick={() => toggle('stuck')}>
            🧗 {t.focusStuck}
          </button>
          <button type="button" aria-expanded={open === 'dump'} onClick={() => toggle('dump')}>
            🧠 {t.focusBrainDump}
          </button>
          <button type="button" class="ghost" disabled={busy} onClick={pause}>
            ⏸️ {t.focusPause}
          </button>
        </div>
      </Card>
      {open === 'stuck' && (
        <StuckCard
          subject={subject}
          target={step?.id ?? session.taskId}
          canSwitch={steps.length > 1}
          onDone={() => setOpen(null)}
          onSwitch={() => setOpen('switch')}
        />
      )}
      {open === 'switch' && <SwitchCard steps={steps.filter((s) => s.id !== step?.id)} onChoose={choose} />}
      {open === 'dump' && <DumpCard api={api} onSaved={() => setOpen(null)} />}
    </>
  );
}
