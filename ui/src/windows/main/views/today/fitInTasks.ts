// The open tasks the fit-in card offers to place into today's free time.
import type { Task } from '../../../../shared/contract';

/** How many tasks the card offers at most. */
export const FIT_IN_LIMIT = 6;

const earliestFirst = (a: string, b: string) => Date.parse(a) - Date.parse(b);

function byDueThenPriority(a: Task, b: Task): number {
  if (a.dueAt !== b.dueAt) {
    if (a.dueAt === null) return 1;
    if (b.dueAt === null) return -1;
    const due = earliestFirst(a.dueAt, b.dueAt);
    if (due !== 0) return due;
  }
  return a.priority - b.priority || earliestFirst(a.createdAt, b.createdAt);
}

/**
 * Unscheduled open tasks that are no parent of another open task and are not snoozed past
 * now: due ones first, earliest due first, then by priority and age; at most six.
 */
export function fitInTasks(tasks: readonly Task[], now: Date): Task[] {
  const open = tasks.filter((t) => t.status === 'todo' || t.status === 'doing');
  const parents = new Set(open.flatMap((t) => (t.parentId ? [t.parentId] : [])));
  const t = now.getTime();
  return open
    .filter((task) => !task.scheduledAt && !parents.has(task.id) && (!task.snoozedUntil || Date.parse(task.snoozedUntil) <= t))
    .sort(byDueThenPriority)
    .slice(0, FIT_IN_LIMIT);
}
