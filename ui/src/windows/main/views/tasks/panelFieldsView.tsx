// The task panel's fields. Each is saved by itself when it is left (or on Enter, or at once
// for the choices), so an edit never carries another field's stale text along.
import type { TargetedKeyboardEvent } from 'preact';
import type { ActivationCost, EnergyLevel, Task, UpdateTaskRequest } from '../../../../shared/contract';
import { ActivationCost as costs, EnergyLevel as energies } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { datetimeLocalValue, Segmented } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { ESTIMATE_MAX, ESTIMATE_MIN, estimateChange, estimateText, notesChange, timeChange, titleChange, type FieldChange } from './panelFields';
import { usePanelField, type PanelField } from './usePanelField';

/** "—" of the activation choice: no value. */
const NO_COST = 'none';

type Save = (request: UpdateTaskRequest) => void;

/** Leaving the field: send its change, if any, and show the stored text again when refused. */
function commit(field: PanelField, change: FieldChange, save: Save) {
  field.settle();
  if (change.revert) field.revert();
  if (change.request) save(change.request);
}

const onEnter = (act: () => void) => (e: TargetedKeyboardEvent<HTMLInputElement>) => {
  if (e.key === 'Enter') {
    e.preventDefault();
    act();
  }
};

function TimeField({ label, field, value, stored, save }: { label: string; field: 'scheduledAt' | 'dueAt'; value: PanelField; stored: string; save: Save }) {
  return (
    <label class="panel-field">
      <span class="panel-label">{label}</span>
      <input
        type="datetime-local"
        class="ltr"
        value={value.text}
        onInput={(e) => value.input(e.currentTarget.value)}
        onBlur={() => commit(value, timeChange(field, value.text, stored), save)}
      />
    </label>
  );
}

export function PanelFields({ task }: { task: Task }) {
  const { runAction } = useActionRunner();
  const save: Save = (request) => void runAction((api) => api.updateTask(task.id, request));
  const title = usePanelField(task.title, task);
  const scheduledShown = datetimeLocalValue(task.scheduledAt);
  const dueShown = datetimeLocalValue(task.dueAt);
  const scheduled = usePanelField(scheduledShown, task);
  const due = usePanelField(dueShown, task);
  const estimate = usePanelField(estimateText(task), task);
  const notes = usePanelField(task.notes ?? '', task);

  const saveTitle = () => commit(title, titleChange(title.text, task), save);
  const saveEstimate = () => commit(estimate, estimateChange(estimate.text, task), save);

  return (
    <>
      <label class="panel-field">
        <span class="panel-label">{t.titleLabel}</span>
        <input type="text" dir="auto" value={title.text} onInput={(e) => title.input(e.currentTarget.value)} onBlur={saveTitle} onKeyDown={onEnter(saveTitle)} />
      </label>
      <div class="panel-grid">
        <TimeField label={t.timeLabel} field="scheduledAt" value={scheduled} stored={scheduledShown} save={save} />
        <TimeField label={t.dueLabel} field="dueAt" value={due} stored={dueShown} save={save} />
        <label class="panel-field">
          <span class="panel-label">{t.estimateLabel}</span>
          <input
            type="number"
            class="ltr"
            min={ESTIMATE_MIN}
            max={ESTIMATE_MAX}
            step={5}
            value={estimate.text}
            onInput={(e) => estimate.input(e.currentTarget.value)}
            onBlur={saveEstimate}
            onKeyDown={onEnter(saveEstimate)}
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
        <textarea rows={3} dir="auto" value={notes.text} onInput={(e) => notes.input(e.currentTarget.value)} onBlur={() => commit(notes, notesChange(notes.text, task), save)} />
      </label>
    </>
  );
}
