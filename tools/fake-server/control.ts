// Test controls under /__control/: seed data, read the request log, inject failures, push live
// events and close the live channel. Served on the loopback address only, like the rest.
import type { Note, Reminder, Task, UserSettings } from '../../ui/src/shared/contract';
import { iso, makeEvent, makeNote, makeReminder, makeTask, type Account } from './account';
import { grantCalendarConsent, startTelegramChat } from './accountLinks';
import { HttpError, ok, type Reply } from './http';
import { newToken } from './ids';
import type { LiveHub } from './live';
import type { Store } from './store';

export type Failure = {
  operation: string;
  status?: number;
  code?: string;
  message?: string;
  /** Raw answer body in place of the error envelope. */
  body?: string;
  delayMs?: number;
  /** Destroy the connection without an answer. */
  drop?: boolean;
  /** How many requests it applies to; absent means until cleared. */
  times?: number;
};

export type LogEntry = {
  seq: number;
  at: string;
  method: string;
  path: string;
  query: string;
  operation: string | null;
  status: number;
  authorized: boolean;
  idempotencyKey: string | null;
  contentType: string | null;
  body: unknown;
};

export type ControlState = {
  failures: Failure[];
  log: LogEntry[];
  outbox: { email: string; code: string }[];
  clockOffsetMs: number;
};

export function newControlState(): ControlState {
  return { failures: [], log: [], outbox: [], clockOffsetMs: 0 };
}

/** Takes the failure set for an operation, counting it down. */
export function takeFailure(state: ControlState, operation: string): Failure | null {
  const index = state.failures.findIndex((f) => f.operation === operation || f.operation === '*');
  if (index < 0) return null;
  const failure = state.failures[index]!;
  if (failure.times !== undefined) {
    failure.times -= 1;
    if (failure.times <= 0) state.failures.splice(index, 1);
  }
  return failure;
}

/** Password fields are masked even in the log the tests read. */
export function redact(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(redact);
  if (value === null || typeof value !== 'object') return value;
  return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, /password/i.test(k) ? '***' : redact(v)]));
}

type SeedBody = {
  email?: string;
  password?: string;
  name?: string;
  locale?: 'he' | 'en';
  tasks?: (Partial<Task> & { title: string })[];
  notes?: (Partial<Note> & { body: string })[];
  reminders?: (Partial<Reminder> & { message: string })[];
  events?: { title: string; startsAt: string; endsAt: string }[];
  settings?: Partial<UserSettings>;
};

export type ControlDeps = {
  store: Store;
  live: LiveHub;
  state: ControlState;
  now: () => number;
  reset: (demo: boolean) => void;
  tick: () => void;
};

function accountFor(deps: ControlDeps, email: unknown): Account | null {
  if (email === undefined) return null;
  if (typeof email !== 'string') throw new HttpError(400, 'invalid_request', 'email must be text');
  const account = deps.store.findByEmail(email.trim().toLowerCase());
  if (!account) throw new HttpError(404, 'not_found', 'account not found');
  return account;
}

function seed(deps: ControlDeps, body: SeedBody): Reply {
  const now = deps.now();
  const email = (body.email ?? 'tester@velmora.test').trim().toLowerCase();
  const account =
    deps.store.findByEmail(email) ??
    deps.store.createAccount(email, body.password ?? newToken(), body.name ?? null, body.locale ?? 'en', now);
  const { device, token } = deps.store.addDevice(account, 'seeded device', 'desktop', now);
  const ids = { tasks: [] as string[], notes: [] as string[], reminders: [] as string[], events: [] as string[] };
  for (const fields of body.tasks ?? []) {
    const task = makeTask(now, fields);
    account.tasks.set(task.id, task);
    ids.tasks.push(task.id);
  }
  for (const fields of body.notes ?? []) {
    const note = makeNote(now, fields);
    account.notes.set(note.id, note);
    ids.notes.push(note.id);
  }
  for (const fields of body.reminders ?? []) {
    const reminder = makeReminder(now, { fireAt: iso(now), ...fields });
    account.reminders.set(reminder.id, reminder);
    ids.reminders.push(reminder.id);
  }
  for (const fields of body.events ?? []) {
    const event = makeEvent(now, fields);
    account.events.push(event);
    ids.events.push(event.id);
  }
  if (body.settings) account.settings = { ...account.settings, ...body.settings };
  return ok({ userId: account.user.id, deviceId: device.id, token, ids });
}

export function handleControl(deps: ControlDeps, method: string, path: string, body: unknown): Reply {
  const b = (body ?? {}) as Record<string, unknown>;
  const route = `${method} ${path}`;
  switch (route) {
    case 'GET /__control/health':
      return ok({ ok: true });
    case 'POST /__control/reset':
      deps.reset(b['demo'] === true);
      return ok({ ok: true });
    case 'POST /__control/seed':
      return seed(deps, b as SeedBody);
    case 'GET /__control/requests':
      return ok({ items: deps.state.log });
    case 'DELETE /__control/requests':
      deps.state.log.length = 0;
      return ok({ ok: true });
    case 'GET /__control/failures':
      return ok({ items: deps.state.failures });
    case 'POST /__control/failures': {
      if (typeof b['operation'] !== 'string') throw new HttpError(400, 'invalid_request', 'operation is required');
      deps.state.failures.push(b as unknown as Failure);
      return ok({ ok: true });
    }
    case 'DELETE /__control/failures':
      deps.state.failures.length = 0;
      return ok({ ok: true });
    case 'GET /__control/outbox':
      return ok({ items: deps.state.outbox });
    case 'GET /__control/live':
      return ok({ connections: deps.live.count() });
    case 'POST /__control/live': {
      const account = accountFor(deps, b['email']);
      const target = account ? account.user.id : null;
      if (typeof b['raw'] === 'string') return ok({ sent: deps.live.sendRaw(target, b['raw']) });
      if (typeof b['type'] !== 'string') throw new HttpError(400, 'invalid_request', 'type or raw is required');
      const at = typeof b['at'] === 'string' ? b['at'] : undefined;
      return ok({ sent: deps.live.sendTo(target, { type: b['type'], payload: b['payload'], at }) });
    }
    case 'POST /__control/live/close': {
      const account = accountFor(deps, b['email']);
      const code = typeof b['code'] === 'number' ? b['code'] : undefined;
      const reason = typeof b['reason'] === 'string' ? b['reason'] : undefined;
      return ok({ closed: deps.live.close(account ? account.user.id : null, { code, reason, terminate: b['terminate'] === true }) });
    }
    case 'POST /__control/clock': {
      const advance = b['advanceMs'];
      if (typeof advance !== 'number' || !Number.isFinite(advance)) throw new HttpError(400, 'invalid_request', 'advanceMs is required');
      deps.state.clockOffsetMs += advance;
      deps.tick();
      return ok({ now: iso(deps.now()) });
    }
    case 'POST /__control/telegram/start': {
      // As if the user sent the bot "/start {code}".
      if (typeof b['code'] !== 'string') throw new HttpError(400, 'invalid_request', 'code is required');
      const name = b['name'];
      if (name !== undefined && name !== null && typeof name !== 'string') throw new HttpError(400, 'invalid_request', 'name must be text or null');
      const account = startTelegramChat(deps.store, b['code'], deps.now(), name);
      if (!account) throw new HttpError(404, 'not_found', 'no valid link code');
      return ok({ email: account.user.email });
    }
    case 'POST /__control/calendar/consent': {
      // As if the user approved the provider's consent page.
      const account = accountFor(deps, b['email']);
      if (!account) throw new HttpError(400, 'invalid_request', 'email is required');
      grantCalendarConsent(account, deps.now());
      return ok({ calendar: account.calendar });
    }
    case 'POST /__control/tick':
      deps.tick();
      return ok({ now: iso(deps.now()) });
    default:
      throw new HttpError(404, 'not_found', `no control ${route}`);
  }
}
