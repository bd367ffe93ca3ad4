// Tasks: every open task with its reminders and the reminders that stand alone, grouped by time
// or area as a tree of steps, and the panel of the selected task beside them.
import { memo } from 'preact/compat';
import { useCallback, useMemo, useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import type { Reminder, Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { kvStore } from '../../../../shared/storage';
import { agendaRows, flattenTree, parentIds, relativeDayLabel, useLoader, type AgendaRow } from '../../../../surfaces/kit';
import { LoadState } from '../../frame/loadState';
import { mainKeys } from '../../frame/mainKeys';
import type { TasksViewProps } from '../viewProps';
import { TasksControls } from './tasksControls';
import { TaskPanel } from './taskPanel';
import { TaskRow } from './taskRow';
import { useRowBudget, withinBudget } from './useRowBudget';
import { useStableRows } from './useStableRows';
import { areasWithTasks, filterByArea, handledReminders, handledText, readGrouping, taskGroups, type AreaFilter, type Grouping, type ShownGroup } from './taskGroups';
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

type GroupProps = { group: ShownGroup; now: Date; parents: ReadonlySet<string>; selectedId: string | null; onSelect: (id: string) => void };

function GroupView({ group, now, parents, selectedId, onSelect }: GroupProps) {
  return (
    <div class="group">
      {group.label !== null && <h2>{group.label}</h2>}
      <ul class="rows">
        {group.rows.map((row) => (
          <TaskRow key={`${row.kind}-${row.id}`} row={row} now={now} hasSteps={parents.has(row.id)} selected={row.id === selectedId} onSelect={onSelect} />
        ))}
      </ul>
    </div>
  );
}

const sameItems = <T,>(a: readonly T[], b: readonly T[]) => a.length === b.length && a.every((item, i) => item === b[i]);

/** The marks the group's rows carry from outside them: has steps (1), selected (2). */
function marks(group: ShownGroup, parents: ReadonlySet<string>, selectedId: string | null): number[] {
  return group.rows.map((row) => (parents.has(row.id) ? 1 : 0) + (row.id === selectedId ? 2 : 0));
}

/** A group renders again only when its rows, their marks or the clock changed. */
const Group = memo(
  GroupView,
  (a, b) =>
    a.now === b.now &&
    a.onSelect === b.onSelect &&
    a.group.key === b.group.key &&
    a.group.label === b.group.label &&
    sameItems(a.group.rows, b.group.rows) &&
    sameItems(marks(a.group, a.parents, a.selectedId), marks(b.group, b.parents, b.selectedId)),
);

function HandledGroup({ reminders, now }: { reminders: readonly Reminder[]; now: Date }) {
  return (
    <div class="group">
      <h2>{t.handledTitle}</h2>
      <ul class="rows handled">
        {reminders.map((r) => (
          <li key={r.id} class="row">
            <span class="time">🔔 {relativeDayLabel(r.fireAt, now)}</span>
            <span class="title" dir="auto">
              {r.message}
            </span>
            <span class="tag">{handledText(r.state)}</span>
          </li>
        ))}
      </ul>
    </div>
  );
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
        <TaskPanel
          key={selected.row.id}
          task={selected.row.task}
          steps={selected.steps}
          hasSteps={parents.has(selected.row.id)}
          reminders={selected.row.reminders}
          now={now}
          onClose={() => setSelectedId(null)}
        />
      )}
    </section>
  );
}
