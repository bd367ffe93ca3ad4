// The task panel beside the list: the selected task's fields, each saved on its own, the
// assistant's actions, its steps and its reminders.
import { useEffect, useRef } from 'preact/hooks';
import type { Reminder, Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { AreaChip, useKept } from '../../../../surfaces/kit';
import { ReminderChip } from '../../frame/reminderChip';
import { ReminderPanel } from '../../frame/reminderPanel';
import { AssistantActions } from './assistantActions';
import { useBusyAction } from '../useBusy';
import { PanelFields } from './panelFieldsView';

export type TaskPanelProps = {
  task: Task;
  steps: readonly Task[];
  /** Some loaded task is a step of this one. */
  hasSteps: boolean;
  reminders: readonly Reminder[];
  now: Date;
  onClose: () => void;
};

function Steps({ steps }: { steps: readonly Task[] }) {
  const { busy, run } = useBusyAction();
  return (
    <section class="panel-section">
      <h3 class="panel-label">{t.stepsTitle}</h3>
      <ol class="panel-steps">
        {steps.map((step) => (
          <li key={step.id}>
            <label class="check">
              <input
                type="checkbox"
                checked={step.status === 'done'}
                disabled={busy}
                onChange={() => void run((api) => api.updateTask(step.id, { status: 'done' }))}
              />
              <span dir="auto">{step.title}</span>
              {step.estimateMin !== null && <span class="chip ltr">{t.minutes(step.estimateMin)}</span>}
            </label>
          </li>
        ))}
      </ol>
    </section>
  );
}

function Reminders({ reminders, now }: { reminders: readonly Reminder[]; now: Date }) {
  const [openId, setOpenId] = useKept<string | null>('open-reminder', null);
  const open = reminders.find((r) => r.id === openId) ?? null;
  return (
    <section class="panel-section">
      <h3 class="panel-label">{t.remindersTitle}</h3>
      <div class="panel-bells">
        {reminders.map((r) => (
          <ReminderChip key={r.id} reminder={r} now={now} rowTime={null} open={r === open} onToggle={() => setOpenId(r === open ? null : r.id)} />
        ))}
      </div>
      {open && <ReminderPanel reminder={open} now={now} />}
    </section>
  );
}

/** Escape anywhere in the window closes the panel. */
function useEscape(onClose: () => void) {
  const latest = useRef(onClose);
  latest.current = onClose;
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') latest.current();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}

export function TaskPanel({ task, steps, hasSteps, reminders, now, onClose }: TaskPanelProps) {
  const heading = useRef<HTMLHeadingElement>(null);
  useEscape(onClose);
  // The panel is keyed by task, so this runs when it opens and for every other task shown.
  useEffect(() => heading.current?.focus(), []);
  return (
    <aside class="task-panel card" aria-labelledby="task-panel-title">
      <h2 id="task-panel-title" class="sr-only" tabIndex={-1} ref={heading}>
        {t.taskDetail}
      </h2>
      <div class="task-panel-head">
        <AreaChip area={task.area} />
        <button type="button" class="ghost icon" title={t.close} aria-label={t.close} onClick={onClose}>
          ✕
        </button>
      </div>
      <PanelFields key={task.id} task={task} />
      <AssistantActions task={task} hasSteps={hasSteps} />
      {steps.length > 0 && <Steps steps={steps} />}
      {reminders.length > 0 && <Reminders reminders={reminders} now={now} />}
    </aside>
  );
}
