// A task row turned into a small form: its title and its scheduled time.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { datetimeLocalValue } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { localInputInstant } from './panelFields';

export function RowEditor({ task, onDone }: { task: Task; onDone: () => void }) {
  const { runAction } = useActionRunner();
  const [title, setTitle] = useState(task.title);
  const [time, setTime] = useState(() => datetimeLocalValue(task.scheduledAt));
  const first = useRef<HTMLInputElement>(null);
  useEffect(() => first.current?.focus(), []);

  const save = async () => {
    const trimmed = title.trim();
    if (trimmed === '') return;
    const request = { title: trimmed, scheduledAt: localInputInstant(time) };
    if (await runAction((api) => api.updateTask(task.id, request))) onDone();
  };

  return (
    <li class="row editing">
      <form
        class="editor"
        onSubmit={(e) => {
          e.preventDefault();
          void save();
        }}
      >
        <label>
          {t.titleLabel}
          <input ref={first} type="text" dir="auto" value={title} onInput={(e) => setTitle(e.currentTarget.value)} />
        </label>
        <label>
          {t.timeLabel}
          <input type="datetime-local" class={time === '' ? 'ltr empty' : 'ltr'} value={time} onInput={(e) => setTime(e.currentTarget.value)} />
        </label>
        <div class="editor-actions">
          <button type="submit" class="primary">
            {t.save}
          </button>
          <button type="button" class="ghost" onClick={onDone}>
            {t.cancel}
          </button>
        </div>
      </form>
    </li>
  );
}
