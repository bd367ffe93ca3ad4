import { describe, expect, it } from 'vitest';
import { makesUndoGroup } from './undoGroups';

describe('makesUndoGroup', () => {
  it.each([
    ['updateTask', [], true],
    ['createTask', [], true],
    ['updateNote', [], true],
    ['updateReminder', [], true],
    ['capture', [], true],
    ['chat', [], true],
    ['applyDayPlan', [], true],
    ['decideBreakdown', ['id', true], true],
    ['decideBreakdown', ['id', false], false],
    ['nowAction', [{ action: 'done' }], true],
    ['nowAction', [{ action: 'skip' }], true],
    ['nowAction', [{ action: 'start_focus', minutes: 25 }], false],
    ['nowAction', [{ action: 'stop_focus' }], false],
    ['ack', ['id', { action: 'done' }], false],
    ['startFocus', [{ minutes: 25 }], false],
    ['updateSettings', [{}], false],
    ['updateMe', [{}], false],
    ['saveQuickCheckin', [{}], false],
    ['forgetFact', ['id'], false],
    ['undo', [], false],
    ['undoGroup', ['id'], false],
  ])('%s %j: %s', (operation, args, expected) => {
    expect(makesUndoGroup(operation, args)).toBe(expected);
  });
});
