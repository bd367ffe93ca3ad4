// The client's picture of "now", held by the hub and read by every window.
import type { AckAction, Level, LiveEvent, NowNext } from '../contract';

// ---- State

/** The reminder alert to show; `actions` is never empty and its first entry is the primary one. */
export type LiveAlert = {
  reminderId: string;
  message: string;
  level: Level;
  step: number;
  actions: AckAction[];
};

export type FocusQuestion = { sessionId: string; title: string | null };

export type LiveState = {
  nowNext: NowNext | null;
  /** When the last snapshot was applied (UTC ISO-8601 with milliseconds). */
  syncedAt: string | null;
  connected: boolean;
  /** Since when the live channel is down; null while it is up. */
  downSince: string | null;
  /** The next `now_next.updated` is the first snapshot since start or since the last connect. */
  awaitingGreeting: boolean;
  alert: LiveAlert | null;
  /** The actions the server offered when each reminder fired, by reminder id. */
  knownActions: Record<string, AckAction[]>;
  /** Reminders settled here or by the server, with the epoch milliseconds of that, by reminder id. */
  resolved: Record<string, number>;
  pulse: number;
  changes: number;
  focusQuestion: FocusQuestion | null;
};

// ---- Actions

export type LiveAction =
  | { kind: 'connected' }
  | { kind: 'disconnected' }
  | { kind: 'acked'; reminderId: string }
  | { kind: 'focusAnswered'; sessionId: string }
  | { kind: 'now'; state: NowNext }
  | { kind: 'event'; event: LiveEvent };
