// Single open tasks to place into today's free time: the server finds the time, the user's
// click applies it.
import type { ApiClient } from '../../../../shared/api';
import type { Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { AreaChip, Card, useLoader } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { useBusy } from '../useBusy';
import { fitInTasks } from './fitInTasks';

type Props = { api: ApiClient | null; now: Date; reloadKey: number };

async function openTasks(api: ApiClient): Promise<Task[]> {
  const todo = await api.allTasks('todo');
  const doing = await api.allTasks('doing');
  return [...todo, ...doing];
}

/** Asks the server where the task fits today and applies that start through the runner. */
function useFitIn(api: ApiClient | null) {
  const { runAction, showNotice } = useActionRunner();
  const { busy, whileBusy } = useBusy();
  const fit = (task: Task) =>
    whileBusy(async () => {
      if (!api) return;
      const plan = await api.dayPlan([task.id]).catch(() => null);
      const block = plan?.blocks[0];
      if (!block) showNotice(t.actionFailed);
      else if (!block.startAt) showNotice(t.fitInNoTime);
      else {
        const startAt = block.startAt;
        await runAction((client) => client.applyDayPlan({ blocks: [{ taskId: task.id, startAt }] }));
      }
    });
  return { busy, fit };
}

export function FitInCard({ api, now, reloadKey }: Props) {
  const tasks = useLoader(api, openTasks, reloadKey);
  const { busy, fit } = useFitIn(api);
  const offered = fitInTasks(tasks.data ?? [], now);
  return (
    <Card icon="🧩" title={t.fitInTitle} className="fit-in">
      {offered.length === 0 ? (
        !tasks.loading && <p class="muted">{t.fitInEmpty}</p>
      ) : (
        <ul class="fit-list">
          {offered.map((task) => (
            <li key={task.id}>
              <span class="fit-title" dir="auto">
                {task.title}
              </span>
              <span class="fit-meta">
                <AreaChip area={task.area} />
                {task.estimateMin !== null && <span class="chip ltr">{t.minutes(task.estimateMin)}</span>}
              </span>
              <button type="button" disabled={busy} onClick={() => void fit(task)}>
                {t.fitInButton}
              </button>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}
