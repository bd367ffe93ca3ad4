// Which server calls leave an undo group behind. The server's undo reverts its latest group, so
// an undo offered after a call that made none (settings, a focus start, an acknowledgement)
// would revert some older change instead.
import type { ApiClient, ApiOperation } from '../../../shared/api';

const groupMaking: ReadonlySet<ApiOperation> = new Set<ApiOperation>([
  'capture',
  'stopRepeating',
  'breakdown',
  'decideBreakdown',
  'applyDayPlan',
  'chat',
  'chatConfirm',
  'createTask',
  'updateTask',
  'deleteTask',
  'snoozeTask',
  'taskToNote',
  'updateReminder',
  'updateNote',
  'deleteNote',
]);

/** The now/next actions that change a task; starting and stopping focus change none. */
const taskNowActions: ReadonlySet<string> = new Set(['done', 'snooze', 'skip']);

function actionOf(body: unknown): unknown {
  return typeof body === 'object' && body !== null ? (body as { action?: unknown }).action : undefined;
}

export function makesUndoGroup(operation: string, args: readonly unknown[]): boolean {
  if (operation === 'nowAction') return taskNowActions.has(String(actionOf(args[0])));
  if (operation === 'decideBreakdown') return args[1] === true;
  return groupMaking.has(operation as ApiOperation);
}

/** The client as an action sees it, noting whether any call it made leaves an undo group. */
export function watchUndoGroups(api: ApiClient): { api: ApiClient; madeGroup: () => boolean } {
  let made = false;
  const watched = new Proxy(api, {
    get(target, name, receiver) {
      const value: unknown = Reflect.get(target, name, receiver);
      if (typeof name !== 'string' || typeof value !== 'function') return value;
      return (...args: unknown[]) => {
        if (makesUndoGroup(name, args)) made = true;
        return (value as (...a: unknown[]) => unknown).apply(target, args);
      };
    },
  });
  return { api: watched, madeGroup: () => made };
}
