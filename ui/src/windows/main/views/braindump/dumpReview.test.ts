import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../../../shared/api';
import type { CaptureResponse, CreatedRef } from '../../../../shared/contract';
import {
  buildReview,
  categoryOf,
  moveCalls,
  movesOf,
  removalOf,
  visibleGroups,
  withEntryMoved,
  type DumpCategory,
  type DumpEntry,
  type MoveTarget,
} from './dumpReview';

const id = (n: number) => `01HV${String(n).padStart(22, '0')}`;
const ref = (type: CreatedRef['type'], n = 1, title = 'Thing'): CreatedRef => ({ type, id: id(n), title });
const inbox = new Set([id(1)]);

describe('the category of a created record', () => {
  it.each<[CreatedRef['type'], number, DumpCategory]>([
    ['task', 1, 'later'],
    ['task', 2, 'task'],
    ['reminder', 1, 'reminder'],
    ['event', 1, 'event'],
    ['note', 1, 'idea'],
    ['job_application', 1, 'task'],
    ['person_contact', 2, 'task'],
    ['activity', 2, 'task'],
  ])('%s %i is %s', (type, n, category) => {
    expect(categoryOf(ref(type, n), inbox)).toBe(category);
  });
});

describe('the moves and the removal of an entry', () => {
  const entry = (type: CreatedRef['type'], category: DumpCategory): DumpEntry => ({ ref: ref(type), category, removed: false });

  it.each<[CreatedRef['type'], DumpCategory, MoveTarget[], boolean]>([
    ['task', 'task', ['later', 'idea'], true],
    ['task', 'later', ['task', 'idea'], true],
    ['reminder', 'reminder', [], true],
    ['note', 'idea', [], true],
    ['event', 'event', [], false],
    ['job_application', 'task', [], false],
    ['person_contact', 'task', [], false],
    ['activity', 'task', [], false],
  ])('a %s under %s moves to %j; removable: %s', (type, category, moves, removable) => {
    const e = entry(type, category);
    expect(movesOf(e)).toEqual(moves);
    expect(removalOf(e.ref) !== null).toBe(removable);
  });

  function recordingApi() {
    const calls: string[] = [];
    const record =
      (name: string) =>
      (...args: unknown[]) => {
        calls.push(`${name} ${JSON.stringify(args)}`);
        return Promise.resolve();
      };
    const api = {
      updateTask: vi.fn(record('updateTask')),
      taskToNote: vi.fn(record('taskToNote')),
      deleteTask: vi.fn(record('deleteTask')),
      deleteNote: vi.fn(record('deleteNote')),
      ack: vi.fn(record('ack')),
    } as unknown as ApiClient;
    return { api, calls };
  }

  it.each<[DumpCategory, MoveTarget, string[], DumpCategory | null]>([
    ['task', 'later', [`updateTask ["${id(1)}",{"status":"inbox"}]`], 'later'],
    ['later', 'task', [`updateTask ["${id(1)}",{"status":"todo"}]`], 'task'],
    ['task', 'idea', [`updateTask ["${id(1)}",{"status":"inbox"}]`, `taskToNote ["${id(1)}"]`], null],
    ['later', 'idea', [`taskToNote ["${id(1)}"]`], null],
  ])('moving a %s entry to %s calls %j', async (category, target, expected, next) => {
    const { api, calls } = recordingApi();
    const move = moveCalls(entry('task', category), target);
    await move.run(api);
    expect(calls).toEqual(expected);
    expect(move.next).toBe(next);
  });

  it.each<[CreatedRef['type'], string]>([
    ['task', `deleteTask ["${id(1)}"]`],
    ['note', `deleteNote ["${id(1)}"]`],
    ['reminder', `ack ["${id(1)}",{"action":"cancel"}]`],
  ])('removing a %s calls %s', async (type, expected) => {
    const { api, calls } = recordingApi();
    await removalOf(ref(type))?.(api, id(1));
    expect(calls).toEqual([expected]);
  });
});

describe('the review', () => {
  const response = (created: CreatedRef[]): CaptureResponse => ({
    captureId: id(90),
    status: 'processed',
    created,
    reply: 'Sorted.',
    groupId: id(91),
  });

  it('groups an inbox task under later and a todo task under tasks, in the categories’ order', () => {
    const review = buildReview(response([ref('task', 1, 'Someday'), ref('note', 3, 'Idea'), ref('task', 2, 'Call')]), inbox);
    expect(visibleGroups(review).map((g) => [g.category, g.entries.map((e) => e.ref.title)])).toEqual([
      ['task', ['Call']],
      ['idea', ['Idea']],
      ['later', ['Someday']],
    ]);
  });

  it('follows a move and drops a group whose last entry left', () => {
    const review = buildReview(response([ref('task', 2, 'Call')]), inbox);
    const later = withEntryMoved(review, id(2), 'later');
    expect(visibleGroups(later).map((g) => g.category)).toEqual(['later']);
    expect(visibleGroups(withEntryMoved(later, id(2), null))).toEqual([]);
    expect(withEntryMoved(later, id(7), null)).toBe(later);
  });
});
