// The question at the end of a session: done, the next step or another round, later, or a break.
import type { FocusOutcome, Task } from '../../../../shared/contract';
import type { Hub } from '../../../../shared/hub';
import { dictionary as t } from '../../../../shared/i18n';
import type { KvStore } from '../../../../shared/storage';
import { Card, openSubSteps, pickById } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import type { FocusData } from './focusPanel';
import { breakMs, readStepChoice } from './focusStore';
import type { HubCall } from './hubCall';
import { useBusy } from '../useBusy';

type Props = {
  data: FocusData;
  tasks: readonly Task[];
  store: KvStore;
  hub: Hub;
  callHub: HubCall;
  onBreak: () => void;
};

export function CloseOutCard({ data, tasks, store, hub, callHub, onBreak }: Props) {
  const { runAction } = useActionRunner();
  const { busy, whileBusy } = useBusy();
  const session = data.current?.session ?? null;
  const sessionId = data.question?.sessionId ?? session?.id ?? '';
  const title = data.question?.title ?? session?.title ?? null;
  const step = pickById(openSubSteps(tasks, session?.taskId), readStepChoice(store, sessionId)) ?? null;

  const end = (outcome: FocusOutcome) => callHub(() => hub.endFocus(sessionId, outcome));

  const nextStep = () =>
    whileBusy(async () => {
      if (step && !(await runAction((api) => api.updateTask(step.id, { status: 'done' })))) return;
      await end('continue');
    });

  const takeBreak = () =>
    whileBusy(async () => {
      if (await end('break')) onBreak();
    });

  // The question's text begins with its own clock, so the card shows no second one as its icon.
  return (
    <Card title={t.focusEndQuestion(title)} className="focus-closeout">
      <div class="focus-actions">
        <button type="button" class="primary" disabled={busy} onClick={() => whileBusy(() => end('done'))}>
          {t.btnFocusDone}
        </button>
        <button type="button" disabled={busy} onClick={nextStep}>
          {step ? t.focusNextStep : t.btnFocusContinue}
        </button>
        <button type="button" disabled={busy} onClick={() => whileBusy(() => end('break'))}>
          {t.focusLater}
        </button>
        <button type="button" class="ghost" disabled={busy} onClick={takeBreak}>
          {t.btnFocusBreak} · {t.minutes(breakMs / 60000)}
        </button>
      </div>
    </Card>
  );
}
