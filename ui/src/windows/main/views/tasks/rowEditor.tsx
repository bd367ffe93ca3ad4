// A task row turned into a small form: its title and its scheduled time.
import { useRef } from 'preact/hooks';
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { datetimeLocalValue, fieldText, useKept } from '../../../../surfaces/kit';
import { RowEditForm } from '../rowEditForm';
import { useBusyAction } from '../useBusy';
import { localInputInstant } from './panelFields';

type Typed = {
  title: string;
  time: string;
  /** A half-typed time reads as "" like an emptied one; it must not clear the stored time. */
  halfTyped: boolean;
};

export function RowEditor({ task, onDone }: { task: Task; onDone: () => void }) {
  const { busy, run } = useBusyAction();
  const stored = datetimeLocalValue(task.scheduledAt);
  // Kept by the row, so the typing stays when the row is made anew in another group.
  const [typed, setTyped, forget] = useKept<Typed>('row-editor', () => ({ title: task.title, time: stored, halfTyped: false }));
  const { title, time, halfTyped } = typed;
  const timeField = useRef<HTMLInputElement>(null);

  const done = () => {
    forget();
    onDone();
  };

  const save = async () => {
    const trimmed = title.trim();
    if (trimmed === '') return;
    if (halfTyped) {
      // Not sent; the stored time comes back, on the element too, as the page never held the entry.
      setTyped((now) => ({ ...now, time: stored, halfTyped: false }));
      if (timeField.current) timeField.current.value = stored;
      return;
    }
    const request = { title: trimmed, scheduledAt: localInputInstant(time) };
    if (await run((api) => api.updateTask(task.id, request))) done();
  };

  const typedTime = (field: HTMLInputElement) => {
    const text = fieldText(field);
    setTyped((now) => ({ ...now, time: text ?? '', halfTyped: text === null }));
  };

  return (
    <RowEditForm
      rowClass="editing"
      title={title}
      onTitle={(value) => setTyped((now) => ({ ...now, title: value }))}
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
