// The task panel's fields. Each is saved by itself when it is left (or on Enter, or at once
// for the choices), so an edit never carries another field's stale text along.
import type { TargetedKeyboardEvent } from 'preact';
import type { ActivationCost, EnergyLevel, Task, UpdateTaskRequest } from '../../../../shared/contract';
import { ActivationCost as costs, EnergyLevel as energies } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { datetimeLocalValue, Segmented, useLeaveField, type LeaveField, type SaveField } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { ESTIMATE_MAX, ESTIMATE_MIN, estimateChange, estimateText, notesChange, timeChange, titleChange } from './panelFields';

/** "—" of the activation choice: no value. */
const NO_COST = 'none';

const onEnter = (act: () => void) => (e: TargetedKeyboardEvent<HTMLInputElement>) => {
  if (e.key === 'Enter') {
    e.preventDefault();
    act();
  }
};

function TimeField({ label, value }: { label: string; value: LeaveField }) {
  return (
    <label class="panel-field">
      <span class="panel-label">{label}</span>
      <input
        type="datetime-local"
        class={value.text === '' && !value.unreadable ? 'ltr empty' : 'ltr'}
        value={value.text}
        onInput={(e) => value.input(e.currentTarget)}
        onBlur={value.commit}
      />
    </label>
  );
}

export function PanelFields({ task }: { task: Task }) {
  const { runAction } = useActionRunner();
  const save: SaveField<UpdateTaskRequest> = (request) => runAction((api) => api.updateTask(task.id, request));
  const title = useLeaveField(task.title, task, titleChange, save);
  const scheduled = useLeaveField(datetimeLocalValue(task.scheduledAt), task, (text, shown) => timeChange('scheduledAt', text, shown), save);
  const due = useLeaveField(datetimeLocalValue(task.dueAt), task, (text, shown) => timeChange('dueAt', text, shown), save);
  const estimate = useLeaveField(estimateText(task), task, estimateChange, save);
  const notes = useLeaveField(task.notes ?? '', task, notesChange, save);

  return (
    <>
      <label class="panel-field">
        <span class="panel-label">{t.titleLabel}</span>
        <input type="text" dir="auto" value={title.text} onInput={(e) => title.input(e.currentTarget)} onBlur={title.commit} onKeyDown={onEnter(title.commit)} />
      </label>
      <div class="panel-grid">
        <TimeField label={t.timeLabel} value={scheduled} />
        <TimeField label={t.dueLabel} value={due} />
        <label class="panel-field">
          <span class="panel-label">{t.estimateLabel}</span>
          <input
            type="number"
            class="ltr"
            min={ESTIMATE_MIN}
            max={ESTIMATE_MAX}
            step={5}
            value={estimate.text}
            onInput={(e) => estimate.input(e.currentTarget)}
            onBlur={estimate.commit}
            onKeyDown={onEnter(estimate.commit)}
          />
        </label>
      </div>
      <div class="panel-row">
        <span class="panel-label">{t.energyLabel}</span>
        <Segmented
          label={t.energyLabel}
          options={energies.map((value) => ({ value, label: t.energyLevels[value] }))}
          value={task.energy}
          onChange={(value: string) => save({ energy: value as EnergyLevel })}
        />
      </div>
      <div class="panel-field">
        <span class="panel-label">{t.activationLabel}</span>
        <Segmented
          label={t.activationLabel}
          options={[{ value: NO_COST, label: '—' }, ...costs.map((value) => ({ value, label: t.activationCosts[value] }))]}
          value={task.activationCost ?? NO_COST}
          onChange={(value: string) => save({ activationCost: value === NO_COST ? null : (value as ActivationCost) })}
        />
      </div>
      <p class="muted panel-hint">{t.activationHint}</p>
      <label class="panel-field">
        <span class="panel-label">{t.notesLabel}</span>
        <textarea rows={3} dir="auto" value={notes.text} onInput={(e) => notes.input(e.currentTarget)} onBlur={notes.commit} />
      </label>
    </>
  );
}
