// A task row turned into a small form: its title and its scheduled time.
import { useRef } from 'preact/hooks';
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { datetimeLocalValue, fieldText, isEmptyRequest, useFieldEdits, useKept } from '../../../../surfaces/kit';
import { RowEditForm } from '../rowEditForm';
import { useBusyAction } from '../useBusy';
import { rowUpdate } from './rowEdit';

export function RowEditor({ task, onDone }: { task: Task; onDone: () => void }) {
  const { busy, run } = useBusyAction();
  const stored = datetimeLocalValue(task.scheduledAt);
  // Kept by the row, so the typing stays when the row is made anew in another group; only what
  // the user changed is kept, the rest shows the task as it is now and is not sent.
  const fields = useFieldEdits('row-editor', { title: task.title, time: stored });
  // A half-typed time reads as "" like an emptied one; it must not clear the stored time.
  const [halfTyped, setHalfTyped, forgetHalfTyped] = useKept('row-editor-half-typed', false);
  const { title, time } = fields.shown;
  const timeField = useRef<HTMLInputElement>(null);

  const done = () => {
    fields.forget();
    forgetHalfTyped();
    onDone();
  };

  const save = async () => {
    if (halfTyped) {
      // Not sent; the stored time comes back, on the element too, as the page never held the entry.
      fields.drop('time');
      setHalfTyped(false);
      if (timeField.current) timeField.current.value = stored;
      return;
    }
    const request = rowUpdate(fields.changed);
    if (request === null) return;
    if (isEmptyRequest(request)) return done();
    if (await run((api) => api.updateTask(task.id, request))) done();
  };

  const typedTime = (field: HTMLInputElement) => {
    const text = fieldText(field);
    fields.type('time', text ?? '');
    setHalfTyped(text === null);
  };

  return (
    <RowEditForm
      rowClass="editing"
      title={title}
      onTitle={(value) => fields.type('title', value)}
      onSave={() => void save()}
      onCancel={done}
      busy={busy}
    >
      <label>
        {t.timeLabel}
        <input ref={timeField} type="datetime-local" class={time === '' && !halfTyped ? 'ltr empty' : 'ltr'} value={time} onInput={(e) => typedTime(e.currentTarget)} />
      </label>
    </RowEditForm>
  );
}
