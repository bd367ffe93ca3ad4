// The tasks view's controls: grouping, the area chips and the two list filters.
import type { Area } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { Segmented } from '../../../../surfaces/kit';
import type { AreaFilter, Grouping } from './taskGroups';

type Props = {
  grouping: Grouping;
  onGrouping: (grouping: Grouping) => void;
  areas: readonly Area[];
  areaFilter: AreaFilter;
  onAreaFilter: (filter: AreaFilter) => void;
  onlyWithReminder: boolean;
  onOnlyWithReminder: (on: boolean) => void;
  showHandled: boolean;
  onShowHandled: (on: boolean) => void;
};

function AreaButton({ area, on, label, onClick }: { area?: Area; on: boolean; label: string; onClick: () => void }) {
  return (
    <button type="button" class={on ? 'chip on' : 'chip'} data-area={area} aria-pressed={on} onClick={onClick}>
      {label}
    </button>
  );
}

export function TasksControls(p: Props) {
  return (
    <>
      <div class="tasks-controls">
        <Segmented
          label={t.groupBy}
          options={[
            { value: 'time', label: t.groupByTime },
            { value: 'area', label: t.groupByArea },
          ]}
          value={p.grouping}
          onChange={(value: string) => p.onGrouping(value === 'area' ? 'area' : 'time')}
        />
        <div class="area-filter" role="group" aria-label={t.areaFilter}>
          <AreaButton on={p.areaFilter === 'all'} label={t.allAreas} onClick={() => p.onAreaFilter('all')} />
          {p.areas.map((area) => (
            <AreaButton key={area} area={area} on={p.areaFilter === area} label={t.areas[area]} onClick={() => p.onAreaFilter(area)} />
          ))}
        </div>
      </div>
      <div class="filters">
        <label class="check">
          <input type="checkbox" checked={p.onlyWithReminder} onChange={(e) => p.onOnlyWithReminder(e.currentTarget.checked)} />
          {t.onlyWithReminder}
        </label>
        <label class="check">
          <input type="checkbox" checked={p.showHandled} onChange={(e) => p.onShowHandled(e.currentTarget.checked)} />
          {t.showHandled}
        </label>
      </div>
    </>
  );
}
