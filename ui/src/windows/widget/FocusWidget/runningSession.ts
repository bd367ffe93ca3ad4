import type { FocusCurrent, FocusSession, NowNext } from '../../../shared/contract';

/**
 * The session the widget counts down: the server's current session, but only while the live
 * snapshot also has a focus and the session has not ended. Either source alone is not enough.
 */
export function runningSession(snapshotFocus: NowNext['focus'], loaded: FocusCurrent | undefined): FocusSession | null {
  const session = loaded?.session ?? null;
  return snapshotFocus && session && session.endedAt === null ? session : null;
}
