// The day's agenda in the server's order, with the now marker among it.
import type { ApiClient } from '../../../../shared/api';
import { dictionary as t } from '../../../../shared/i18n';
import { Card, KeepScope, localDayRange, useLoader } from '../../../../surfaces/kit';
import { LoadState } from '../../frame/loadState';
import { nowMarkerIndex } from './nowMarker';
import { TimelineItem } from './timelineItem';

type Props = { api: ApiClient | null; now: Date; reloadKey: number };

function NowMarker() {
  return (
    <li class="now-marker" aria-label={t.nowMarker}>
      <span class="now-label">{t.nowMarker}</span>
      <span class="now-line" />
    </li>
  );
}

export function TimelineCard({ api, now, reloadKey }: Props) {
  const day = localDayRange(now);
  // Keyed by the day too, so the list turns over within a minute of midnight.
  const agenda = useLoader(api, (client) => client.agenda(day.from, day.to), `${reloadKey}|${day.from}`);
  const items = agenda.data?.items ?? [];
  const marker = nowMarkerIndex(items, now);
  return (
    <Card icon="🗓️" title={t.timelineTitle}>
      <LoadState loading={agenda.loading} failed={agenda.failed} empty={items.length === 0} emptyText={t.todayEmpty} />
      <ol class="timeline">
        {items.map((item, i) => {
          const key = `${item.kind}-${item.id}`;
          // An item may be made anew as others come before it: what its snooze picker holds
          // typed is kept by its key.
          return [
            i === marker && <NowMarker key="now" />,
            <KeepScope key={key} name={key}>
              <TimelineItem item={item} />
            </KeepScope>,
          ];
        })}
        {marker === items.length && <NowMarker key="now" />}
      </ol>
    </Card>
  );
}
