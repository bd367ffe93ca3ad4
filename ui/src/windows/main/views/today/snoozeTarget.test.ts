import { describe, expect, it } from 'vitest';
import type { ReminderState } from '../../../../shared/contract';
import { snoozeTarget } from './snoozeTarget';

const TASK = '01HV0000000000000000000T01';
const reminder = (id: string, state: ReminderState, fireAt: string) => ({ id, state, fireAt });

describe('snoozeTarget', () => {
  it.each([
    ['no reminders: the task', [], { kind: 'task', id: TASK }],
    ['only a pending reminder: the task', [reminder('R1', 'pending', '2026-03-05T08:00:00Z')], { kind: 'task', id: TASK }],
    ['a sent reminder takes the snooze', [reminder('R1', 'pending', '2026-03-05T08:00:00Z'), reminder('R2', 'sent', '2026-03-05T09:00:00Z')], { kind: 'reminder', id: 'R2' }],
    [
      'of two fired reminders the first to fire',
      [reminder('R1', 'escalating', '2026-03-05T09:30:00+02:00'), reminder('R2', 'sent', '2026-03-05T08:00:00Z')],
      { kind: 'reminder', id: 'R1' },
    ],
    ['handled reminders do not count', [reminder('R1', 'acked', '2026-03-05T08:00:00Z'), reminder('R2', 'expired', '2026-03-05T08:00:00Z')], { kind: 'task', id: TASK }],
  ])('%s', (_case, reminders, target) => {
    expect(snoozeTarget(TASK, reminders as { id: string; state: ReminderState; fireAt: string }[])).toEqual(target);
  });
});
