import { describe, expect, it } from 'vitest';
import type { FocusCurrent, FocusSession } from '../../../../shared/contract';
import { choosePanel, runningSession, type FocusData } from './focusPanel';

const now = new Date('2026-03-02T10:00:00Z');
const ahead = now.getTime() + 60000;
const past = now.getTime() - 1;

const session = (over: Partial<FocusSession> = {}): FocusSession => ({
  id: '01HV0000000000000000000001',
  taskId: null,
  title: 'Write the report',
  startedAt: '2026-03-02T09:50:00Z',
  plannedEndAt: '2026-03-02T10:15:00Z',
  endedAt: null,
  outcome: null,
  ...over,
});
const current = (s: FocusSession | null, awaitingOutcome = false): FocusCurrent => ({ session: s, awaitingOutcome });
const question = { sessionId: '01HV0000000000000000000001', title: 'Write the report' };

describe('the focus panel', () => {
  it.each<[string, FocusData, number | null, string]>([
    ['nothing loaded yet', { current: null, question: null }, null, 'start'],
    ['no session', { current: current(null), question: null }, null, 'start'],
    ['a session running', { current: current(session()), question: null }, null, 'running'],
    ['a running session beats a break still ahead', { current: current(session()), question: null }, ahead, 'running'],
    ['a break still ahead', { current: current(null), question: null }, ahead, 'break'],
    ['a break end in the past', { current: current(null), question: null }, past, 'start'],
    ['a break ahead beats an outcome to give', { current: current(session(), true), question: null }, ahead, 'break'],
    ['the server awaits the outcome', { current: current(session(), true), question: null }, null, 'closeout'],
    ['the live question came', { current: current(session()), question }, null, 'closeout'],
    ['the live question without a session', { current: current(null), question }, null, 'closeout'],
    ['awaiting an outcome with no session and no question', { current: current(null, true), question: null }, null, 'start'],
    ['an ended session', { current: current(session({ endedAt: '2026-03-02T09:59:00Z' })), question: null }, null, 'start'],
  ])('%s', (_case, data, breakUntil, panel) => {
    expect(choosePanel(data, breakUntil, now)).toBe(panel);
  });

  it('counts no session as running while its outcome is asked for', () => {
    expect(runningSession({ current: current(session()), question })).toBeNull();
    expect(runningSession({ current: current(session()), question: null })?.title).toBe('Write the report');
  });
});
