// How the brain dump shows what the server made of a text: each created record in a category,
// with the moves and the removal its type allows.
import type { ApiClient } from '../../../../shared/api';
import type { CaptureResponse, CreatedRef } from '../../../../shared/contract';

export const dumpCategories = ['task', 'reminder', 'event', 'idea', 'later'] as const;
export type DumpCategory = (typeof dumpCategories)[number];

export const categoryIcons: Readonly<Record<DumpCategory, string>> = {
  task: '✅',
  reminder: '🔔',
  event: '🗓️',
  idea: '💡',
  later: '🕰️',
};

export type MoveTarget = 'task' | 'later' | 'idea';

export type DumpEntry = { ref: CreatedRef; category: DumpCategory; removed: boolean };
export type DumpReview = { response: CaptureResponse; entries: DumpEntry[] };

/** A task waiting in the inbox is for later; records of other kinds that the server files as tasks show with the tasks. */
export function categoryOf(ref: CreatedRef, inboxIds: ReadonlySet<string>): DumpCategory {
  switch (ref.type) {
    case 'task':
      return inboxIds.has(ref.id) ? 'later' : 'task';
    case 'reminder':
      return 'reminder';
    case 'event':
      return 'event';
    case 'note':
      return 'idea';
    default:
      return 'task';
  }
}

const movesByCategory: Readonly<Partial<Record<DumpCategory, readonly MoveTarget[]>>> = {
  task: ['later', 'idea'],
  later: ['task', 'idea'],
};

/** The moves change a task's status or turn it into a note, so only real tasks get them. */
export function movesOf(entry: DumpEntry): readonly MoveTarget[] {
  if (entry.ref.type !== 'task') return [];
  return movesByCategory[entry.category] ?? [];
}

type Removal = (api: ApiClient, id: string) => Promise<unknown>;

const removals: Readonly<Partial<Record<CreatedRef['type'], Removal>>> = {
  task: (api, id) => api.deleteTask(id),
  note: (api, id) => api.deleteNote(id),
  reminder: (api, id) => api.ack(id, { action: 'cancel' }),
};

/** How a record is removed; none for an event and for the kinds no task call reaches. */
export function removalOf(ref: CreatedRef): Removal | null {
  return removals[ref.type] ?? null;
}

/** The calls of a move, in order, and where the entry goes afterwards (none: it leaves the review). */
export function moveCalls(entry: DumpEntry, target: MoveTarget): { run: (api: ApiClient) => Promise<unknown>; next: DumpCategory | null } {
  const id = entry.ref.id;
  switch (target) {
    case 'later':
      return { run: (api) => api.updateTask(id, { status: 'inbox' }), next: 'later' };
    case 'task':
      return { run: (api) => api.updateTask(id, { status: 'todo' }), next: 'task' };
    case 'idea':
      return {
        run: async (api) => {
          if (entry.category !== 'later') await api.updateTask(id, { status: 'inbox' });
          await api.taskToNote(id);
        },
        next: null,
      };
  }
}

export function buildReview(response: CaptureResponse, inboxIds: ReadonlySet<string>): DumpReview {
  return {
    response,
    entries: response.created.map((ref) => ({ ref, category: categoryOf(ref, inboxIds), removed: false })),
  };
}

/** The groups that still have entries to show, in the categories' order. */
export function visibleGroups(review: DumpReview): { category: DumpCategory; entries: DumpEntry[] }[] {
  return dumpCategories
    .map((category) => ({ category, entries: review.entries.filter((e) => !e.removed && e.category === category) }))
    .filter((group) => group.entries.length > 0);
}

/** An entry's new place after a move; none takes it out of the review. Other reviews stay as they are. */
export function withEntryMoved(review: DumpReview, id: string, next: DumpCategory | null): DumpReview {
  if (!review.entries.some((entry) => entry.ref.id === id)) return review;
  const entries = review.entries.map((entry) =>
    entry.ref.id !== id ? entry : next === null ? { ...entry, removed: true } : { ...entry, category: next },
  );
  return { ...review, entries };
}
