// What is left of today: a count line, then the first items with a tick box for tasks.
import type { AgendaItem } from '../../../shared/contract';
import { dictionary } from '../../../shared/i18n';
import { formatTime } from '../../../shared/time';
import { localDayRange, useLoader } from '../../../surfaces/kit';
import type { CardWidgetProps } from '../cardProps';
import { todayListLength } from '../widgetKind';
import { remainingToday } from './todayItems';
import { useCompletion } from './useCompletion';
import './TodayWidget.css';

const marks = { event: '📌', reminder: '🔔' } as const;

export function TodayWidget({ state, api, size, now }: CardWidgetProps) {
  const { from, to } = localDayRange(now);
  const agenda = useLoader(api, (client) => client.agenda(from, to), `${state.live.changes} ${from}`);
  const items = remainingToday(agenda.data?.items ?? [], now);
  const completion = useCompletion(api, agenda.data);
  const ticked = (item: AgendaItem) => completion.marked(item.id);
  return (
    <>
      <p class="wmuted">{dictionary.widgetLeftToday(items.length)}</p>
      <ul class="wlist">
        {items.slice(0, todayListLength[size]).map((item) => (
          <li key={`${item.kind}:${item.id}`}>
            {item.kind === 'task' ? (
              <input
                type="checkbox"
                aria-label={dictionary.btnDone}
                checked={ticked(item)}
                disabled={ticked(item)}
                // The box shows the request's state, never just the click.
                onChange={(e) => {
                  e.currentTarget.checked = ticked(item);
                  completion.complete(item.id);
                }}
              />
            ) : (
              <span aria-hidden="true">{marks[item.kind]}</span>
            )}
            <span class="wtime ltr">{item.allDay ? '' : formatTime(item.at)}</span>
            <span class="wtext" dir="auto">
              {item.title}
            </span>
          </li>
        ))}
      </ul>
      {completion.failed && <p class="wmuted">{dictionary.actionFailed}</p>}
    </>
  );
}
