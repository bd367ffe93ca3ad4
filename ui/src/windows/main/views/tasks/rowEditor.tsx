// A task row turned into a small form: its title and its scheduled time.
import { useState } from 'preact/hooks';
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { datetimeLocalValue } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { RowEditForm } from '../rowEditForm';
import { localInputInstant } from './panelFields';

export function RowEditor({ task, onDone }: { task: Task; onDone: () => void }) {
  const { runAction } = useActionRunner();
  const [title, setTitle] = useState(task.title);
  const [time, setTime] = useState(() => datetimeLocalValue(task.scheduledAt));

  const save = async () => {
    const trimmed = title.trim();
    if (trimmed === '') return;
    const request = { title: trimmed, scheduledAt: localInputInstant(time) };
    if (await runAction((api) => api.updateTask(task.id, request))) onDone();
  };

  return (
    <RowEditForm rowClass="editing" title={title} onTitle={setTitle} onSave={() => void save()} onCancel={onDone}>
      <label>
        {t.timeLabel}
        <input type="datetime-local" class={time === '' ? 'ltr empty' : 'ltr'} value={time} onInput={(e) => setTime(e.currentTarget.value)} />
      </label>
    </RowEditForm>
  );
}
