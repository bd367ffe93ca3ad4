// The panel's assistant actions: focus on the task, break it into steps, or ask the coach.
import { useState } from 'preact/hooks';
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { useActionRunner } from '../../frame/actionRunner';
import { useNavigation } from '../../frame/navigation';

export function AssistantActions({ task, hasSteps }: { task: Task; hasSteps: boolean }) {
  const { runAction } = useActionRunner();
  const { go, askCoach } = useNavigation();
  const [breaking, setBreaking] = useState(false);

  const focus = async () => {
    if (await runAction((api) => api.startFocus({ taskId: task.id }))) go('focus');
  };
  const breakDown = async () => {
    setBreaking(true);
    await runAction((api) => api.breakdown(task.id));
    setBreaking(false);
  };

  return (
    <section class="panel-section" aria-label={t.aiActions}>
      <div class="ai-actions">
        {/* The dictionary's text already leads with its target emoji. */}
        <button type="button" class="primary" onClick={() => void focus()}>
          {t.aiStartFocus}
        </button>
        {!hasSteps && (
          <button type="button" disabled={breaking} onClick={() => void breakDown()}>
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
