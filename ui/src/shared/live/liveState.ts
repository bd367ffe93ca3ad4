// The client's picture of "now", held by the hub and read by every window.
import type { AckAction, Level, LiveEvent, Mode, NowNext } from '../contract';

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
  /** The newest snapshot by the server's `computedAt` of those received, whatever their order of arrival. */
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
  /** When each reminder of `knownActions` last fired, escalated or stood open in a snapshot (epoch ms). */
  actionsSeenAt: Record<string, number>;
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

// ---- Constants

/** How long an acknowledged or resolved reminder stays settled. */
export const RESOLVED_RETENTION_MS = 300000;
/** How long a dropped channel may stay down before the display says "offline". */
export const OFFLINE_AFTER_MS = 30000;
/** How long the actions of a reminder not heard of are remembered, when no resolution came. */
export const ACTIONS_RETENTION_MS = 24 * 3600 * 1000;

const defaultActions = (): AckAction[] => ['done', 'snooze'];

/** A reminder at this level and escalation step raises the alert. */
export function isAlertWorthy(level: Level, step: number): boolean {
  return level === 'critical' || step >= 2;
}

// ---- Creation

export function initialLiveState(now: number, snapshot: NowNext | null): LiveState {
  return {
    nowNext: snapshot,
    syncedAt: null,
    connected: false,
    downSince: isoTime(now),
    awaitingGreeting: true,
    alert: null,
    knownActions: {},
    actionsSeenAt: {},
    resolved: {},
    pulse: 0,
    changes: 0,
    focusQuestion: null,
  };
}

// ---- Reducer

/** The next live state; the given one is never changed, and comes back itself when nothing moved. */
export function reduceLive(state: LiveState, action: LiveAction, now: number): LiveState {
  const pruned = withFields(state, prune(state, now));
  switch (action.kind) {
    case 'connected':
      return withFields(pruned, { connected: true, downSince: null, awaitingGreeting: true });
    case 'disconnected':
      return withFields(pruned, { connected: false, downSince: pruned.downSince ?? isoTime(now) });
    case 'acked':
      return withFields(pruned, {
        resolved: { ...pruned.resolved, [action.reminderId]: now },
        alert: pruned.alert?.reminderId === action.reminderId ? null : pruned.alert,
      });
    case 'focusAnswered':
      return pruned.focusQuestion?.sessionId === action.sessionId ? withFields(pruned, { focusQuestion: null }) : pruned;
    case 'now':
      return applySnapshot(pruned, action.state, false, now);
    case 'event':
      return reduceEvent(pruned, action.event, now);
  }
}

function reduceEvent(state: LiveState, event: LiveEvent, now: number): LiveState {
  switch (event.type) {
    case 'now_next.updated':
      return applySnapshot(state, event.payload, state.awaitingGreeting, now, { awaitingGreeting: false });
    case 'reminder.fired': {
      const { reminder } = event.payload;
      const offered = event.payload.actions.length > 0 ? event.payload.actions : defaultActions();
      const fired = withFields(state, {
        resolved: without(state.resolved, reminder.id),
        knownActions: { ...state.knownActions, [reminder.id]: offered },
        actionsSeenAt: { ...state.actionsSeenAt, [reminder.id]: now },
      });
      if (isAlertWorthy(reminder.level, reminder.step)) {
        const { id: reminderId, message, level, step } = reminder;
        return withFields(fired, { alert: { reminderId, message, level, step, actions: offered } });
      }
      return reminder.level === 'important' ? withFields(fired, { pulse: fired.pulse + 1 }) : fired;
    }
    case 'reminder.escalated': {
      const { level, step, reminder } = event.payload;
      const escalated = withFields(state, { resolved: without(state.resolved, reminder.id), ...seen(state, reminder.id, now) });
      if (!isAlertWorthy(level, step)) return escalated;
      const actions = lookup(state.knownActions, reminder.id) ?? defaultActions();
      return withFields(escalated, { alert: { reminderId: reminder.id, message: reminder.message, level, step, actions } });
    }
    case 'reminder.resolved': {
      const { reminderId } = event.payload;
      return withFields(state, {
        knownActions: without(state.knownActions, reminderId),
        actionsSeenAt: without(state.actionsSeenAt, reminderId),
        resolved: { ...state.resolved, [reminderId]: now },
        alert: state.alert?.reminderId === reminderId ? null : state.alert,
      });
    }
    case 'entity.changed':
      return withFields(state, { changes: state.changes + 1 });
    case 'focus.ended':
      return withFields(state, { focusQuestion: { sessionId: event.payload.sessionId, title: event.payload.title } });
    case 'focus.tick':
    case 'system.notice':
      return state;
  }
}

function applySnapshot(
  state: LiveState,
  snapshot: NowNext,
  greeting: boolean,
  now: number,
  fields: Partial<LiveState> = {},
): LiveState {
  // The first snapshot of a connection is the server's view now and always taken: a stored or
  // earlier snapshot whose clock ran ahead of the server's holds nothing back past a reconnect.
  if (!greeting && computedBefore(snapshot, state.nowNext)) return withFields(state, fields);
  // A running session other than the one asked about means a new session has begun.
  const question = state.focusQuestion;
  const focusQuestion = snapshot.focus && question && question.sessionId !== snapshot.focus.sessionId ? null : question;
  const openId = snapshot.openReminder?.id;
  const next = withFields(state, {
    ...fields,
    ...(openId === undefined ? {} : seen(state, openId, now)),
    focusQuestion,
    nowNext: snapshot,
    syncedAt: isoTime(now),
  });
  const open = openAlert(next);
  if (open && isAlertWorthy(open.level, open.step)) {
    return next.alert?.reminderId === open.reminderId ? next : withFields(next, { alert: open });
  }
  return greeting ? settleUnreported(next) : next;
}

/** The first snapshot after a connect settles an alert the server no longer reports as open. */
function settleUnreported(state: LiveState): LiveState {
  const open = openAlert(state);
  return state.alert && state.alert.reminderId !== open?.reminderId ? withFields(state, { alert: null }) : state;
}

/**
 * Settled marks older than their retention go. The actions of a reminder stay while it can
 * still alert: they go with its resolution, or after a day in which it neither fired, escalated
 * nor stood open in a snapshot, so neither map grows for as long as the hub runs.
 */
function prune(state: LiveState, now: number): Pick<LiveState, 'resolved' | 'knownActions' | 'actionsSeenAt'> {
  let resolved = state.resolved;
  for (const [id, at] of Object.entries(state.resolved)) {
    if (now - at >= RESOLVED_RETENTION_MS) resolved = without(resolved, id);
  }
  let { knownActions, actionsSeenAt } = state;
  const inView = new Set([state.alert?.reminderId, state.nowNext?.openReminder?.id]);
  for (const [id, at] of Object.entries(state.actionsSeenAt)) {
    if (now - at < ACTIONS_RETENTION_MS || inView.has(id)) continue;
    knownActions = without(knownActions, id);
    actionsSeenAt = without(actionsSeenAt, id);
  }
  return { resolved, knownActions, actionsSeenAt };
}

/** The reminder was heard of now: its remembered actions are kept another day. */
function seen(state: LiveState, id: string, now: number): Partial<LiveState> {
  return Object.hasOwn(state.knownActions, id) ? { actionsSeenAt: { ...state.actionsSeenAt, [id]: now } } : {};
}

// ---- Reading

/**
 * The server computed `snapshot` before `held`. Live updates, action answers and fetched
 * snapshots overtake each other on the way, so the one that arrives last is not always the
 * newest; times are compared as instants, and one that cannot be read never holds a snapshot back.
 */
export function computedBefore(snapshot: NowNext, held: NowNext | null): boolean {
  return held !== null && Date.parse(snapshot.computedAt) < Date.parse(held.computedAt);
}

/** The open reminder of the current snapshot as an alert, unless it is settled. */
export function openAlert(state: LiveState): LiveAlert | null {
  const open = state.nowNext?.openReminder;
  if (!open || Object.hasOwn(state.resolved, open.id)) return null;
  return {
    reminderId: open.id,
    message: open.message,
    level: open.level,
    step: open.step,
    actions: lookup(state.knownActions, open.id) ?? defaultActions(),
  };
}

/** The mode the now/next display shows at `now`. */
export function displayMode(state: LiveState, now: number): Mode {
  if (!state.connected && state.downSince !== null && now - Date.parse(state.downSince) > OFFLINE_AFTER_MS) {
    return 'offline';
  }
  const mode = state.nowNext?.mode ?? 'normal';
  // The loud modes show only while an unsettled open reminder backs them.
  if ((mode === 'critical' || mode === 'important') && !openAlert(state)) return 'normal';
  return mode;
}

// ---- Helpers

function isoTime(ms: number): string {
  return new Date(ms).toISOString();
}

/** The state with the fields replaced; the state itself when every field is already the same. */
function withFields(state: LiveState, fields: Partial<LiveState>): LiveState {
  for (const key of Object.keys(fields) as (keyof LiveState)[]) {
    if (fields[key] !== state[key]) return { ...state, ...fields };
  }
  return state;
}

function without<T>(map: Record<string, T>, id: string): Record<string, T> {
  if (!Object.hasOwn(map, id)) return map;
  const { [id]: _gone, ...rest } = map;
  return rest;
}

function lookup<T>(map: Record<string, T>, id: string): T | undefined {
  return Object.hasOwn(map, id) ? map[id] : undefined;
}
