// Ways to get unstuck during a session: a smaller step, the coach's help, or another step.
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { Card } from '../../../../surfaces/kit';
import { useNavigation } from '../../frame/navigation';
import { useBusyAction } from '../useBusy';

type StuckProps = {
  /** What the user works on now: the current step, else the session's title. */
  subject: string;
  /** What to break down: the current step, else the session's task; none without either. */
  target: string | null;
  canSwitch: boolean;
  onDone: () => void;
  onSwitch: () => void;
};

export function StuckCard({ subject, target, canSwitch, onDone, onSwitch }: StuckProps) {
  const { busy, run } = useBusyAction();
  const { askCoach } = useNavigation();
  const breakDown = async () => {
    if (target !== null && (await run((api) => api.breakdown(target)))) onDone();
  };
  return (
    <Card icon="🧗" title={t.focusStuckTitle}>
      <div class="stuck-options">
        {target !== null && (
          <button type="button" disabled={busy} onClick={breakDown}>
            ✂️ {t.stuckBreakDown}
          </button>
        )}
        <button type="button" onClick={() => askCoach(t.coachNextMove(subject))}>
          🧭 {t.stuckExplain}
        </button>
        <button type="button" onClick={() => askCoach(t.coachTwoMinutes(subject))}>
          ⏱️ {t.stuckTwoMinutes}
        </button>
        {canSwitch && (
          <button type="button" onClick={onSwitch}>
            🔀 {t.stuckSwitch}
          </button>
        )}
      </div>
    </Card>
  );
}

/** The other open steps, in their order; choosing one makes it current. */
export function SwitchCard({ steps, onChoose }: { steps: readonly Task[]; onChoose: (stepId: string) => void }) {
  return (
    <Card icon="🔀" title={t.stuckSwitch}>
      <ul class="switch-steps">
        {steps.map((step) => (
          <li key={step.id}>
            <button type="button" dir="auto" onClick={() => onChoose(step.id)}>
              {step.title}
            </button>
          </li>
        ))}
      </ul>
    </Card>
  );
}
