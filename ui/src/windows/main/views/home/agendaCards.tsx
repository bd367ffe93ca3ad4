// The cards that show slices of the day's agenda: today's tasks, what is coming up, reminders.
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
  const tasks = todayTasks(items);
  return (
    <Card icon="🗓️" title={t.views.today} action={<SeeAll view="today" />}>
      {tasks.length === 0 ? (
        <p class="muted">{t.homeTodayEmpty}</p>
      ) : (
        <ul class="checklist">
          {tasks.map((task) => (
            <li key={task.id}>
              <label class="check">
                <input type="checkbox" onChange={() => runAction((api) => api.updateTask(task.id, { status: 'done' }))} />
                <span dir="auto">{task.title}</span>
                <span class="muted ltr">{task.allDay ? '' : formatTime(task.at)}</span>
              </label>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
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
