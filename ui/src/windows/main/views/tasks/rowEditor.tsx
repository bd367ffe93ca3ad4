// A task row turned into a small form: its title and its scheduled time.
import { useRef, useState } from 'preact/hooks';
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { datetimeLocalValue, fieldText } from '../../../../surfaces/kit';
import { RowEditForm } from '../rowEditForm';
import { useBusyAction } from '../useBusy';
import { localInputInstant } from './panelFields';

export function RowEditor({ task, onDone }: { task: Task; onDone: () => void }) {
  const { busy, run } = useBusyAction();
  const [title, setTitle] = useState(task.title);
  const stored = datetimeLocalValue(task.scheduledAt);
  const [time, setTime] = useState(stored);
  // A half-typed time reads as "" like an emptied one; it must not clear the stored time.
  const [halfTyped, setHalfTyped] = useState(false);
  const timeField = useRef<HTMLInputElement>(null);

  const save = async () => {
    const trimmed = title.trim();
    if (trimmed === '') return;
    if (halfTyped) {
      // Not sent; the stored time comes back, on the element too, as the page never held the entry.
      setHalfTyped(false);
      setTime(stored);
      if (timeField.current) timeField.current.value = stored;
      return;
    }
    const request = { title: trimmed, scheduledAt: localInputInstant(time) };
    if (await run((api) => api.updateTask(task.id, request))) onDone();
  };

  const typed = (field: HTMLInputElement) => {
    const text = fieldText(field);
    setHalfTyped(text === null);
    setTime(text ?? '');
  };

  return (
    <RowEditForm rowClass="editing" title={title} onTitle={setTitle} onSave={() => void save()} onCancel={onDone} busy={busy}>
      <label>
        {t.timeLabel}
        <input ref={timeField} type="datetime-local" class={time === '' && !halfTyped ? 'ltr empty' : 'ltr'} value={time} onInput={(e) => typed(e.currentTarget)} />
      </label>
    </RowEditForm>
  );
}
