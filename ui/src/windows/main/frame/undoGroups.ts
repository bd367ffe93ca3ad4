// Which server calls leave an undo group behind. The server's undo reverts its latest group, so
// an undo offered after a call that made none (settings, a focus start, an acknowledgement)
// would revert some older change instead.
import type { ApiOperation } from '../../../shared/api';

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

/**
 * What an action is given to make its calls through (the REST client, the hub), each call noted
 * as it is made: afterwards `madeGroup` tells whether any of them left an undo group.
 */
export class UndoGroupWatch {
  private made = false;

  watch<T extends object>(target: T): T {
    return new Proxy(target, {
      get: (object, name, receiver) => {
        const value: unknown = Reflect.get(object, name, receiver);
        if (typeof name !== 'string' || typeof value !== 'function') return value;
        return (...args: unknown[]) => {
          if (makesUndoGroup(name, args)) this.made = true;
          return (value as (...a: unknown[]) => unknown).apply(object, args);
        };
      },
    });
  }

  madeGroup(): boolean {
    return this.made;
  }
}
