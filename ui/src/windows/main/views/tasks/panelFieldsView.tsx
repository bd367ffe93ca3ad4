// The task panel's fields. Each is saved by itself when it is left (or on Enter, or at once
// for the choices), so an edit never carries another field's stale text along.
import type { TargetedKeyboardEvent } from 'preact';
import type { ActivationCost, EnergyLevel, Task } from '../../../../shared/contract';
import { ActivationCost as costs, EnergyLevel as energies } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { datetimeLocalValue, Segmented } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { ESTIMATE_MAX, ESTIMATE_MIN, estimateChange, estimateText, notesChange, timeChange, titleChange } from './panelFields';
import { usePanelField, type PanelField, type SaveField } from './usePanelField';

/** "—" of the activation choice: no value. */
const NO_COST = 'none';


const onEnter = (act: () => void) => (e: TargetedKeyboardEvent<HTMLInputElement>) => {
  if (e.key === 'Enter') {
    e.preventDefault();
    act();
  }
};

function TimeField({ label, field, value, stored }: { label: string; field: 'scheduledAt' | 'dueAt'; value: PanelField; stored: string }) {
  return (
    <label class="panel-field">
      <span class="panel-label">{label}</span>
      <input
        type="datetime-local"
        class={value.text === '' ? 'ltr empty' : 'ltr'}
        value={value.text}
        onInput={(e) => value.input(e.currentTarget.value)}
        onBlur={() => value.commit(timeChange(field, value.text, stored))}
      />
    </label>
  );
}

export function PanelFields({ task }: { task: Task }) {
  const { runAction } = useActionRunner();
  const save: SaveField = (request) => runAction((api) => api.updateTask(task.id, request));
  const title = usePanelField(task.title, task, save);
  const scheduledShown = datetimeLocalValue(task.scheduledAt);
  const dueShown = datetimeLocalValue(task.dueAt);
  const scheduled = usePanelField(scheduledShown, task, save);
  const due = usePanelField(dueShown, task, save);
  const estimate = usePanelField(estimateText(task), task, save);
  const notes = usePanelField(task.notes ?? '', task, save);

  const saveTitle = () => title.commit(titleChange(title.text, task));
  const saveEstimate = () => estimate.commit(estimateChange(estimate.text, task));

  return (
    <>
      <label class="panel-field">
        <span class="panel-label">{t.titleLabel}</span>
        <input type="text" dir="auto" value={title.text} onInput={(e) => title.input(e.currentTarget.value)} onBlur={saveTitle} onKeyDown={onEnter(saveTitle)} />
      </label>
      <div class="panel-grid">
        <TimeField label={t.timeLabel} field="scheduledAt" value={scheduled} stored={scheduledShown} />
        <TimeField label={t.dueLabel} field="dueAt" value={due} stored={dueShown} />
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
          onChange={(value: string) => void save({ energy: value as EnergyLevel })}
        />
      </div>
      <div class="panel-field">
        <span class="panel-label">{t.activationLabel}</span>
        <Segmented
          label={t.activationLabel}
          options={[{ value: NO_COST, label: '—' }, ...costs.map((value) => ({ value, label: t.activationCosts[value] }))]}
          value={task.activationCost ?? NO_COST}
          onChange={(value: string) => void save({ activationCost: value === NO_COST ? null : (value as ActivationCost) })}
        />
      </div>
      <p class="muted panel-hint">{t.activationHint}</p>
      <label class="panel-field">
        <span class="panel-label">{t.notesLabel}</span>
        <textarea rows={3} dir="auto" value={notes.text} onInput={(e) => notes.input(e.currentTarget.value)} onBlur={() => notes.commit(notesChange(notes.text, task))} />
      </label>
    </>
  );
}
