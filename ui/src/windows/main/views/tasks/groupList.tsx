// The list's groups: a heading and the rows of each, and the handled reminders under them.
import type { Reminder } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { KeepScope, relativeDayLabel } from '../../../../surfaces/kit';
import { memoView } from './memoView';
import { handledText, type ShownGroup } from './taskGroups';
import { TaskRow } from './taskRow';

type GroupProps = { group: ShownGroup; now: Date; parents: ReadonlySet<string>; selectedId: string | null; onSelect: (id: string) => void };

function GroupView({ group, now, parents, selectedId, onSelect }: GroupProps) {
  return (
    <div class="group">
      {group.label !== null && <h2>{group.label}</h2>}
      <ul class="rows">
        {group.rows.map((row) => {
          const key = `${row.kind}-${row.id}`;
          // A row moved to another group is made anew: what it keeps typed is held by its key.
          return (
            <KeepScope key={key} name={key}>
              <TaskRow row={row} now={now} hasSteps={parents.has(row.id)} selected={row.id === selectedId} onSelect={onSelect} />
            </KeepScope>
          );
        })}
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
export const Group = memoView(
  GroupView,
  (a, b) =>
    a.now === b.now &&
    a.onSelect === b.onSelect &&
    a.group.key === b.group.key &&
    a.group.label === b.group.label &&
    sameItems(a.group.rows, b.group.rows) &&
    sameItems(marks(a.group, a.parents, a.selectedId), marks(b.group, b.parents, b.selectedId)),
);

export function HandledGroup({ reminders, now }: { reminders: readonly Reminder[]; now: Date }) {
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
