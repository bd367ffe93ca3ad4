// The inbox: captured tasks waiting to become tasks or notes.
import type { ApiClient } from '../../../../shared/api';
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { sortTasks, useLoader } from '../../../../surfaces/kit';
import { LoadState } from '../../frame/loadState';
import { useBusyAction } from '../useBusy';
import type { InboxViewProps } from '../viewProps';
import '../rows.css';

const inboxTasks = (api: ApiClient) => api.allTasks('inbox');

function InboxRow({ task }: { task: Task }) {
  const { busy, run } = useBusyAction();
  return (
    <li class="row">
      <span class="title" dir="auto">
        {task.title}
      </span>
      <span class="actions">
        <button type="button" disabled={busy} onClick={() => void run((api) => api.updateTask(task.id, { status: 'todo' }))}>
          {t.toTask}
        </button>
        <button type="button" disabled={busy} onClick={() => void run((api) => api.taskToNote(task.id))}>
          {t.toNote}
        </button>
        <button type="button" class="ghost" disabled={busy} onClick={() => void run((api) => api.deleteTask(task.id))}>
          {t.delete}
        </button>
      </span>
    </li>
  );
}

export function InboxView({ api, reloadKey }: InboxViewProps) {
  const inbox = useLoader(api, inboxTasks, reloadKey);
  const tasks = sortTasks(inbox.data ?? []);
  return (
    <>
      <div class="view-head">
        <h1>{t.views.inbox}</h1>
      </div>
      <LoadState loading={inbox.loading} failed={inbox.failed} empty={tasks.length === 0} emptyText={t.inboxEmpty} />
      <ul class="rows">
        {tasks.map((task) => (
          <InboxRow key={task.id} task={task} />
        ))}
      </ul>
    </>
  );
}
