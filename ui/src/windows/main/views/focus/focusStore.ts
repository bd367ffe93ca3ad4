// What the focus view keeps in the local store: the paused session, the chosen step of a
// session and the end of a break.
import { readDecimal, type KvStore } from '../../../../shared/storage';
import { parsePauseRecord, type FocusPause } from '../../../../surfaces/kit';
import { mainKeys } from '../../frame/mainKeys';

export const breakMs = 5 * 60000;

export type FocusStepChoice = { sessionId: string; stepId: string };

export function readPause(store: KvStore): FocusPause | null {
  return parsePauseRecord(store.get(mainKeys.focusPaused));
}

export function writePause(store: KvStore, pause: FocusPause): void {
  store.set(mainKeys.focusPaused, JSON.stringify(pause));
}

export function removePause(store: KvStore): void {
  store.remove(mainKeys.focusPaused);
}

/** The step chosen for this session; a choice stored for another session counts for nothing. */
export function readStepChoice(store: KvStore, sessionId: string | null | undefined): string | null {
  const text = store.get(mainKeys.focusStep);
  if (!sessionId || text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    if (typeof value !== 'object' || value === null) return null;
    const choice = value as Partial<Record<keyof FocusStepChoice, unknown>>;
    return choice.sessionId === sessionId && typeof choice.stepId === 'string' ? choice.stepId : null;
  } catch {
    return null;
  }
}

export function writeStepChoice(store: KvStore, choice: FocusStepChoice): void {
  store.set(mainKeys.focusStep, JSON.stringify(choice));
}

/** The stored break end in epoch milliseconds, when it is a finite number above 0. */
export function readBreakUntil(store: KvStore): number | null {
  const until = readDecimal(store.get(mainKeys.focusBreakUntil));
  return Number.isFinite(until) && until > 0 ? until : null;
}

export function startBreak(store: KvStore, now: Date): number {
  const until = now.getTime() + breakMs;
  store.set(mainKeys.focusBreakUntil, String(until));
  return until;
}

export function endBreak(store: KvStore): void {
  store.remove(mainKeys.focusBreakUntil);
}
