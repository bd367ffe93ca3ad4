// The panel's assistant actions: focus on the task, break it into steps, or ask the coach.
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { useNavigation } from '../../frame/navigation';
import { useBusyAction } from '../useBusy';
import { useBreakDown } from './useBreakDown';

export function AssistantActions({ task, hasSteps }: { task: Task; hasSteps: boolean }) {
  const { busy, run } = useBusyAction();
  const { go, askCoach } = useNavigation();
  const { breaking, breakDown } = useBreakDown(run, task.id);

  const focus = async () => {
    if (await run((api) => api.startFocus({ taskId: task.id }))) go('focus');
  };

  return (
    <section class="panel-section" aria-label={t.aiActions}>
      <div class="ai-actions">
        {/* The dictionary's text already leads with its target emoji. */}
        <button type="button" class="primary" disabled={busy} onClick={() => void focus()}>
          {t.aiStartFocus}
        </button>
        {!hasSteps && (
          <button type="button" disabled={busy} onClick={() => void breakDown()}>
            ✂️ {breaking ? t.breakdownWorking : t.aiBreakDown}
          </button>
        )}
        <button type="button" onClick={() => askCoach(t.coachEasier(task.title))}>
          🪶 {t.aiEasier}
        </button>
        <button type="button" onClick={() => askCoach(t.coachEstimate(task.title))}>
          ⏱️ {t.aiEstimate}
        </button>
        <button type="button" onClick={() => askCoach(t.coachHelp(task.title))}>
          💬 {t.aiHelp}
        </button>
      </div>
    </section>
  );
}
