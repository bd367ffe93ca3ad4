// Home: a greeting, the mascot's line about what comes next, today's date and ten cards that
// each show a slice of the day and lead to the view that owns it.
import { dictionary as t } from '../../../../shared/i18n';
import { Card, CheckIn, Mascot, localDayRange, useLoader } from '../../../../surfaces/kit';
import type { HomeViewProps } from '../viewProps';
import { RemindersCard, ScheduleCard, TodayCard } from './agendaCards';
import { BreakdownCard } from './breakdownCard';
import { DumpCard } from './dumpCard';
import { FocusCard } from './focusCard';
import { dayPart, mascotLine } from './homeHead';
import { InboxCard, NotesCard } from './listCards';
import { NowNextCard } from './nowNextCard';
import './home.css';

export function HomeView({ api, now, reloadKey, state }: HomeViewProps) {
  const { from, to } = localDayRange(now);
  const agenda = useLoader(api, (client) => client.agenda(from, to), `${reloadKey}|${from}`);
  const me = useLoader(api, (client) => client.me(), 'me');
  const items = agenda.data?.items ?? [];
  const nowNext = state.live.nowNext;

  return (
    <div class="home">
      <header class="home-head">
        <div>
          <h1>{t.greeting(dayPart(now), me.data?.name)}</h1>
          <p class="muted">{t.homeLine}</p>
        </div>
        <div class="home-mascot">
          <Mascot size={72} mood="happy" />
          <p class="bubble" role="status">
            {mascotLine(items, nowNext?.now, now)}
          </p>
        </div>
        <div class="date-card card">
          <div class="date-day">{t.dateLine(now)}</div>
        </div>
      </header>
      <div class="home-grid">
        <NowNextCard nowNext={nowNext} />
        <FocusCard api={api} reloadKey={reloadKey} nowNext={nowNext} />
        <TodayCard items={items} />
        <ScheduleCard items={items} now={now} />
        <RemindersCard items={items} now={now} />
        <InboxCard api={api} reloadKey={reloadKey} />
        <BreakdownCard />
        <DumpCard api={api} />
        <NotesCard api={api} now={now} reloadKey={reloadKey} />
        <Card icon="🙂" title={t.checkinTitle}>
          <CheckIn api={api} reloadKey={reloadKey} />
        </Card>
      </div>
    </div>
  );
}
