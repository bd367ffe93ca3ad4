// Tasks: every open task with its reminders and the reminders that stand alone, grouped by time
// or area as a tree of steps, and the panel of the selected task beside them.
import { useCallback, useMemo, useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import type { Reminder, Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { kvStore } from '../../../../shared/storage';
import { agendaRows, flattenTree, KeepScope, parentIds, useLoader, type AgendaRow } from '../../../../surfaces/kit';
import { LoadState } from '../../frame/loadState';
import { mainKeys } from '../../frame/mainKeys';
import type { TasksViewProps } from '../viewProps';
import { Group, HandledGroup } from './groupList';
import { TasksControls } from './tasksControls';
import { TaskPanel } from './taskPanel';
import { useRowBudget, withinBudget } from './useRowBudget';
import { useStableRows } from './useStableRows';
import { areasWithTasks, filterByArea, handledReminders, readGrouping, taskGroups, type AreaFilter, type Grouping } from './taskGroups';
import '../rows.css';
import './tasks.css';

type Loaded = { tasks: Task[]; reminders: Reminder[] };

async function loadTasks(api: ApiClient, showHandled: boolean): Promise<Loaded> {
  const todo = await api.allTasks('todo');
  const doing = await api.allTasks('doing');
  const reminders = await api.reminders(showHandled ? 'all' : 'open');
  return { tasks: [...todo, ...doing], reminders: reminders.items };
}

/** The selected task's row, its steps in tree order and whether it has any. */
function selection(rows: readonly AgendaRow[], id: string | null) {
  const row = rows.find((r): r is Extract<AgendaRow, { kind: 'task' }> => r.kind === 'task' && r.id === id);
  if (!row) return null;
  // The task and its own steps alone: tree order among them is creation order, without walking
  // the whole list on every reload while the panel is open.
  const own = rows.filter((r) => r === row || (r.kind === 'task' && r.task.parentId === row.id));
  const steps = flattenTree(own).flatMap((r) => (r.kind === 'task' && r.task.parentId === row.id ? [r.task] : []));
  return { row, steps };
}

export function TasksView({ api, now, reloadKey }: TasksViewProps) {
  const [onlyWithReminder, setOnlyWithReminder] = useState(false);
  const [showHandled, setShowHandled] = useState(false);
  const [grouping, setGrouping] = useState<Grouping>(() => readGrouping(kvStore().get(mainKeys.taskGrouping)));
  const [areaFilter, setAreaFilter] = useState<AreaFilter>('all');
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const loaded = useLoader(api, (client) => loadTasks(client, showHandled), `${reloadKey}|${showHandled}`);

  const data = loaded.data;
  const rows = useStableRows(useMemo(() => (data ? agendaRows(data.tasks, data.reminders) : []), [data]));
  const parents = useMemo(() => parentIds(rows), [rows]);
  const groups = useMemo(
    () => taskGroups(filterByArea(rows, areaFilter), { onlyWithReminder, grouping }, now),
    [rows, areaFilter, onlyWithReminder, grouping, now],
  );
  const handled = useMemo(() => (showHandled && data ? handledReminders(data.reminders) : []), [showHandled, data]);
  const selected = useMemo(() => selection(rows, selectedId), [rows, selectedId]);
  const onSelect = useCallback((id: string) => setSelectedId((current) => (current === id ? null : id)), []);
  // The same elements while the list is unchanged, so a render for the loading flag alone
  // passes over the 500 rows without looking at them.
  const budget = useRowBudget(data ? groups.reduce((sum, g) => sum + g.rows.length, 0) : null);
  const list = useMemo(
    () =>
      withinBudget(groups, budget).map((group) => (
        <Group key={group.key} group={group} now={now} parents={parents} selectedId={selectedId} onSelect={onSelect} />
      )),
    [groups, budget, now, parents, selectedId, onSelect],
  );
  const chooseGrouping = (value: Grouping) => {
    setGrouping(value);
    kvStore().set(mainKeys.taskGrouping, value);
  };

  return (
    <section class={`tasks${selected ? ' with-panel' : ''}`}>
      <div class="tasks-main">
        <div class="view-head">
          <h1>{t.views.tasks}</h1>
        </div>
        <TasksControls
          grouping={grouping}
          onGrouping={chooseGrouping}
          areas={areasWithTasks(rows)}
          areaFilter={areaFilter}
          onAreaFilter={setAreaFilter}
          onlyWithReminder={onlyWithReminder}
          onOnlyWithReminder={setOnlyWithReminder}
          showHandled={showHandled}
          onShowHandled={setShowHandled}
        />
        <LoadState
          loading={loaded.loading}
          failed={loaded.failed}
          empty={groups.length === 0}
          emptyText={onlyWithReminder ? t.remindersEmpty : t.tasksEmpty}
        />
        {list}
        {handled.length > 0 && <HandledGroup reminders={handled} now={now} />}
      </div>
      {selected && (
        // What the panel keeps typed outside its fields (a reminder's new time) is there again
        // when the same task's panel opens again.
        <KeepScope key={selected.row.id} name={`panel-${selected.row.id}`}>
          <TaskPanel
            task={selected.row.task}
            steps={selected.steps}
            hasSteps={parents.has(selected.row.id)}
            reminders={selected.row.reminders}
            now={now}
            onClose={() => setSelectedId(null)}
          />
        </KeepScope>
      )}
    </section>
  );
}
