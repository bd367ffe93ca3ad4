// The cards that show slices of the day's agenda: today's tasks, what is coming up, reminders.
import { useState } from 'preact/hooks';
import type { AgendaItem } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { formatTime } from '../../../../shared/time';
import { Card } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { reminderEntries, scheduleItems, todayTasks } from './agendaSlices';
import { SeeAll } from './seeAll';

type Slice = { items: readonly AgendaItem[] };

export function TodayCard({ items }: Slice) {
  const { runAction } = useActionRunner();
  // Ticked while the change is on its way and until its reload shows; from then on the list
  // tells: a task done is gone, one that came back open (an undo, another device) is open.
  const [ticked, setTicked] = useState<ReadonlySet<string>>(new Set());
  const tasks = todayTasks(items);
  const tick = async (id: string) => {
    if (ticked.has(id)) return;
    setTicked((set) => new Set(set).add(id));
    await runAction((api) => api.updateTask(id, { status: 'done' }));
    setTicked((set) => {
      const next = new Set(set);
      next.delete(id);
      return next;
    });
  };
  return (
    <Card icon="🗓️" title={t.views.today} action={<SeeAll view="today" />}>
      {tasks.length === 0 ? (
        <p class="muted">{t.homeTodayEmpty}</p>
      ) : (
        <ul class="checklist">
          {tasks.map((task) => (
            <li key={task.id}>
              <label class="check">
                <input type="checkbox" checked={ticked.has(task.id)} disabled={ticked.has(task.id)} onChange={() => tick(task.id)} />
                <span dir="auto">{task.title}</span>
                <TaskWhen task={task} />
              </label>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

/** A task's time; one carried over from an earlier day stands at midnight, so it says so instead. */
function TaskWhen({ task }: { task: AgendaItem }) {
  if (task.rolledOver) return <span class="chip">{t.rolledOver}</span>;
  return <span class="muted ltr">{task.allDay ? '' : formatTime(task.at)}</span>;
}

export function ScheduleCard({ items, now }: Slice & { now: Date }) {
  const shown = scheduleItems(items, now);
  return (
    <Card icon="🕒" title={t.scheduleTitle} action={<SeeAll view="today" />}>
      {shown.length === 0 ? (
        <p class="muted">{t.scheduleEmpty}</p>
      ) : (
        <ol class="mini-timeline">
          {shown.map((item) => (
            <li key={item.id} class={`block kind-${item.kind}`}>
              <span class="ltr block-time">{formatTime(item.at)}</span>
              <span class="block-title" dir="auto">
                {item.title}
              </span>
            </li>
          ))}
        </ol>
      )}
    </Card>
  );
}

export function RemindersCard({ items, now }: Slice & { now: Date }) {
  const entries = reminderEntries(items, now);
  return (
    <Card icon="🔔" title={t.remindersCardTitle} action={<SeeAll view="today" />}>
      {entries.length === 0 ? (
        <p class="muted">{t.remindersCardEmpty}</p>
      ) : (
        <ul class="mini-list">
          {entries.map((entry) => (
            <li key={entry.id} class={`level-${entry.level}`}>
              <span class="ltr mini-time">{formatTime(entry.at)}</span>
              <span dir="auto">{entry.title}</span>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}
