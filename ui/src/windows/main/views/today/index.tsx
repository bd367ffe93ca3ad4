// Today: the day's timeline with the now marker, the day plan and the fit-in card.
import { dictionary as t } from '../../../../shared/i18n';
import type { TodayViewProps } from '../viewProps';
import { FitInCard } from './fitInCard';
import { PlanCard } from './planCard';
import { TimelineCard } from './timelineCard';
import './today.css';

export function TodayView({ api, now, reloadKey, planSeq = 0 }: TodayViewProps) {
  return (
    <>
      <div class="view-head">
        <div>
          <h1>{t.views.today}</h1>
          <p class="muted">{t.dateLine(now)}</p>
        </div>
      </div>
      <PlanCard api={api} planSeq={planSeq} />
      <div class="today-grid">
        <TimelineCard api={api} now={now} reloadKey={reloadKey} />
        <FitInCard api={api} now={now} reloadKey={reloadKey} />
      </div>
    </>
  );
}
