// Which of the focus view's four panels shows, from the server's session, the live focus
// question and the break end held by the view.
import type { FocusCurrent, FocusSession } from '../../../../shared/contract';
import type { FocusQuestion } from '../../../../shared/live/liveState';

export type FocusPanel = 'break' | 'running' | 'closeout' | 'start';

export type FocusData = {
  /** The last answer of `focusCurrent`; null before the first. */
  current: FocusCurrent | null;
  question: FocusQuestion | null;
};

export function awaitingOutcome({ current, question }: FocusData): boolean {
  return question !== null || current?.awaitingOutcome === true;
}

/** The server's session while it runs and no outcome is asked for. */
export function runningSession(data: FocusData): FocusSession | null {
  const session = data.current?.session ?? null;
  if (!session || session.endedAt !== null || awaitingOutcome(data)) return null;
  return session;
}

/** First match wins: a break still ahead, a running session, an outcome to give, the start form. */
export function choosePanel(data: FocusData, breakUntil: number | null, now: Date): FocusPanel {
  const running = runningSession(data) !== null;
  if (breakUntil !== null && breakUntil > now.getTime() && !running) return 'break';
  if (running) return 'running';
  if (awaitingOutcome(data) && (data.question !== null || data.current?.session)) return 'closeout';
  return 'start';
}
