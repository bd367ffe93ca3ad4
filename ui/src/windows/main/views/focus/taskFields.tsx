import type { Task } from '../../../../shared/contract';
import { taskTitleMax } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { newTaskValue, type StartCandidate } from './startForm';

type Props = {
  candidates: readonly StartCandidate[];
  selection: string;
  onSelect: (value: string) => void;
  newTitle: string;
  onNewTitle: (title: string) => void;
  /** The selected task's open steps; the first is the default. */
  steps: readonly Task[];
  /** The chosen step's id, empty for the first. */
  step: string;
  onStep: (id: string) => void;
  optionText: (candidate: StartCandidate) => string;
};

/** What to focus on: a task, or a new one by title; and, when it has open steps, which first. */
export function TaskFields({ candidates, selection, onSelect, newTitle, onNewTitle, steps, step, onStep, optionText }: Props) {
  const [first, ...others] = steps;
  return (
    <>
      <label class="panel-field">
        <span class="panel-label">{t.focusTaskLabel}</span>
        <select value={selection} onChange={(event) => onSelect(event.currentTarget.value)}>
          {candidates.map((candidate) => (
            <option key={candidate.value} value={candidate.value}>
              {optionText(candidate)}
            </option>
          ))}
        </select>
      </label>
      {selection === newTaskValue && (
        <input
          type="text"
          dir="auto"
          value={newTitle}
          maxLength={taskTitleMax}
          placeholder={t.focusNewPlaceholder}
          aria-label={t.focusNewTask}
          onInput={(event) => onNewTitle(event.currentTarget.value)}
        />
      )}
      {first && (
        <label class="panel-field">
          <span class="panel-label">{t.focusStepLabel}</span>
          <select value={step} onChange={(event) => onStep(event.currentTarget.value)}>
            <option value="">{t.focusFirstStep(first.title)}</option>
            {others.map((s) => (
              <option key={s.id} value={s.id}>
                {s.title}
              </option>
            ))}
          </select>
        </label>
      )}
    </>
  );
}
