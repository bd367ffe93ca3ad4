// The server's REST operations, in memory, on the contract's own records. Each route names the
// client operation it serves (used by the request log and by failure injection).
import * as C from '../../ui/src/shared/contract';
import { z } from '../../ui/src/shared/contract/zod';
import type { Task } from '../../ui/src/shared/contract';
import {
  iso,
  isOpen,
  makeNote,
  makeReminder,
  makeTask,
  newGroup,
  recordChange,
  revertGroup,
  type Account,
  type UndoGroup,
} from './account';
import { calendarConsentLink, TELEGRAM_CODE_MS, telegramBotLink } from './accountLinks';
import { computeAgenda, computeNowNext } from './day';
import { HttpError, noContent, notFound, ok, validate, type Reply } from './http';
import { passwordMatches, hashPassword, resetCode, ulid } from './ids';
import type { LiveMessage } from './live';
import type { Store } from './store';

export type Change = { type: string; id: string; op: 'create' | 'update' | 'delete' };

export type Context = {
  store: Store;
  now: number;
  origin: string;
  params: Record<string, string>;
  query: Record<string, string>;
  body: unknown;
  headers: Record<string, string | undefined>;
  /** Set for operations that need the bearer token. */
  account: Account;
  deviceId: string;
  /** Changes to announce on the live channel once the answer is out. */
  changes: Change[];
  /** Live events to send, ahead of the change notices. */
  events: LiveMessage[];
  /** Codes "sent by mail", for the control interface. */
  outbox: { email: string; code: string }[];
};

export type Route = {
  op: string;
  method: string;
  path: string;
  /** False for the few operations sent without a token. */
  auth: boolean;
  /** The operation is sent with a JSON body (an empty object counts) and its content type. */
  body: boolean;
  handle: (ctx: Context) => Reply;
};

const DEFAULT_FOCUS_MIN = 25;
const PLAN_STEP_MIN = 30;

function task(ctx: Context, id = ctx.params['id'] ?? ''): Task {
  const found = ctx.account.tasks.get(id);
  if (!found) throw notFound('task');
  return found;
}

/** Request times are stored in one form (UTC with Z) so that they compare as text. */
function normaliseTime(value: string): string {
  return iso(Date.parse(value));
}

function resolveSnooze(account: Account, preset: C.SnoozePreset | undefined, minutes: number | undefined, now: number): number {
  if (minutes !== undefined) return now + minutes * 60000;
  const day = new Date(now);
  switch (preset) {
    case '15m':
      return now + 15 * 60000;
    case '1h':
      return now + 60 * 60000;
    case 'tonight': {
      const evening = new Date(day).setHours(20, 0, 0, 0);
      return evening > now ? evening : now + 60 * 60000;
    }
    case 'tomorrow': {
      const morning = new Date(day);
      morning.setDate(morning.getDate() + 1);
      return morning.setHours(9, 0, 0, 0);
    }
    default:
      return now + account.settings.snoozeShortMin * 60000;
  }
}

function saveTask(ctx: Context, group: UndoGroup | null, next: Task, op: Change['op']): Task {
  if (group) recordChange(group, 'tasks', next.id, ctx.account.tasks.get(next.id));
  ctx.account.tasks.set(next.id, next);
  ctx.changes.push({ type: 'task', id: next.id, op });
  return next;
}

function updateTaskFields(ctx: Context, current: Task, fields: Partial<Task>, group: UndoGroup | null): Task {
  const next: Task = { ...current, ...fields, updatedAt: iso(ctx.now) };
  if (fields.status === 'done' && current.status !== 'done') next.completedAt = iso(ctx.now);
  if (fields.status && fields.status !== 'done') next.completedAt = null;
  return saveTask(ctx, group, next, 'update');
}

function breakdownSteps(ctx: Context, parent: Task, steps: { title: string; estimateMin?: number | null }[]) {
  const group = newGroup(ctx.account, ctx.now);
  const made = steps.map((step) =>
    saveTask(ctx, group, makeTask(ctx.now, { title: step.title, estimateMin: step.estimateMin ?? null, parentId: parent.id, area: parent.area }), 'create'),
  );
  return { parent, steps: made, groupId: group.groupId };
}

/** A task that already has open steps is not broken down again; the caller shows that it has them. */
function refuseIfBrokenDown(ctx: Context, parent: Task): void {
  const hasSteps = [...ctx.account.tasks.values()].some((t) => t.parentId === parent.id && t.status !== 'done' && t.status !== 'dropped');
  if (hasSteps) throw new HttpError(409, 'already_broken_down', 'The task already has steps');
}

function suggestedSteps(parent: Task) {
  return [
    { title: `Gather what you need for: ${parent.title}`, estimateMin: 10 },
    { title: `Do the first part of: ${parent.title}`, estimateMin: 25 },
    { title: `Wrap up: ${parent.title}`, estimateMin: 10 },
  ];
}

function startSession(ctx: Context, taskId: string | null, minutes: number): C.FocusSession {
  const title = taskId ? task(ctx, taskId).title : null;
  const session: C.FocusSession = {
    id: ulid(ctx.now),
    taskId,
    title,
    startedAt: iso(ctx.now),
    plannedEndAt: iso(ctx.now + minutes * 60000),
    endedAt: null,
    outcome: null,
  };
  ctx.account.focus = { session, awaitingOutcome: false };
  ctx.changes.push({ type: 'focus', id: session.id, op: 'create' });
  return session;
}

function endSession(ctx: Context, outcome: C.FocusOutcome): C.FocusSession {
  const session = ctx.account.focus.session;
  if (!session) throw notFound('focus session');
  const ended = { ...session, endedAt: iso(ctx.now), outcome };
  ctx.account.focus = { session: null, awaitingOutcome: false };
  ctx.changes.push({ type: 'focus', id: session.id, op: 'update' });
  if (outcome === 'done' && session.taskId && ctx.account.tasks.has(session.taskId)) {
    updateTaskFields(ctx, task(ctx, session.taskId), { status: 'done' }, null);
  }
  return ended;
}

function pageOf<T>(items: T[], limit: number, cursor: string | undefined) {
  const start = cursor ? Number.parseInt(Buffer.from(cursor, 'base64url').toString(), 10) : 0;
  if (!Number.isInteger(start) || start < 0) throw new HttpError(400, 'invalid_cursor', 'Invalid cursor');
  const end = start + limit;
  return { items: items.slice(start, end), nextCursor: end < items.length ? Buffer.from(String(end)).toString('base64url') : null };
}

function assistantSays(ctx: Context, userText: string, reply: string, confirmation: C.ChatReply['confirmationKind'] = null): C.ChatReply {
  const at = iso(ctx.now);
  ctx.account.chat.push({ id: ulid(ctx.now), role: 'user', text: userText, createdAt: at });
  ctx.account.chat.push({ id: ulid(ctx.now), role: 'assistant', text: reply, createdAt: at });
  let confirmationId: string | null = null;
  if (confirmation) {
    confirmationId = ulid(ctx.now);
    const fact = userText.replace(/^remember( that)?\s*/i, '').trim() || userText;
    ctx.account.confirmations.set(confirmationId, { id: confirmationId, kind: confirmation, fact });
  }
  return { reply, groupId: null, confirmationId, confirmationKind: confirmation };
}

/** What a capture's text becomes: a reminder, a note or (most often) a task. */
function captureText(ctx: Context, text: string): C.CaptureResponse {
  const group = newGroup(ctx.account, ctx.now);
  const created: C.CreatedRef[] = [];
  let reply: string;
  const reminderMatch = /^remind me (?:to )?(.+)$/i.exec(text);
  const noteMatch = /^note:?\s+(.+)$/is.exec(text);
  if (reminderMatch?.[1]) {
    const reminder = makeReminder(ctx.now, { message: reminderMatch[1], fireAt: iso(ctx.now + 60 * 60000) });
    recordChange(group, 'reminders', reminder.id, undefined);
    ctx.account.reminders.set(reminder.id, reminder);
    ctx.changes.push({ type: 'reminder', id: reminder.id, op: 'create' });
    created.push({ type: 'reminder', id: reminder.id, title: reminder.message });
    reply = `I’ll remind you in an hour: ${reminder.message}`;
  } else if (noteMatch?.[1]) {
    const note = makeNote(ctx.now, { body: noteMatch[1], source: 'capture' });
    recordChange(group, 'notes', note.id, undefined);
    ctx.account.notes.set(note.id, note);
    ctx.changes.push({ type: 'note', id: note.id, op: 'create' });
    created.push({ type: 'note', id: note.id, title: note.body.slice(0, 80) });
    reply = 'Saved as a note.';
  } else {
    const made = saveTask(ctx, group, makeTask(ctx.now, { title: text.slice(0, 300), status: 'inbox' }), 'create');
    created.push({ type: 'task', id: made.id, title: made.title });
    reply = `Added to your inbox: ${made.title}`;
  }
  return { captureId: ulid(ctx.now), status: 'processed', created, reply, groupId: group.groupId };
}

function ackReminder(ctx: Context, id: string, request: C.Output<typeof C.AckRequest>): C.Reminder {
  const reminder = ctx.account.reminders.get(id);
  if (!reminder) throw notFound('reminder');
  // An acknowledgement is no undo group: undo after one reverts the change before it.
  const next: C.Reminder =
    request.action === 'snooze'
      ? {
          ...reminder,
          state: 'pending',
          step: 0,
          nextStepAt: null,
          fireAt: iso(resolveSnooze(ctx.account, request.preset, request.minutes, ctx.now)),
          ackAction: 'snooze',
          ackedAt: iso(ctx.now),
        }
      : {
          ...reminder,
          state: request.action === 'cancel' ? 'cancelled' : 'acked',
          nextStepAt: null,
          ackAction: request.action,
          ackedAt: iso(ctx.now),
        };
  ctx.account.reminders.set(id, next);
  ctx.changes.push({ type: 'reminder', id, op: 'update' });
  // Settled from here: every device hears it, so their alerts and notifications can go.
  const channel = ctx.account.devices.get(ctx.deviceId)?.kind ?? null;
  ctx.events.push({ type: 'reminder.resolved', payload: { reminderId: id, action: request.action, channel } });
  if (request.action === 'done' && next.targetType === 'task' && next.targetId && ctx.account.tasks.has(next.targetId)) {
    updateTaskFields(ctx, task(ctx, next.targetId), { status: 'done' }, null);
  }
  return next;
}

function nowAction(ctx: Context, request: C.Output<typeof C.NowActionRequest>): void {
  const snapshot = computeNowNext(ctx.account, ctx.now);
  const current = snapshot.now?.kind === 'task' ? ctx.account.tasks.get(snapshot.now.id) : undefined;
  switch (request.action) {
    case 'done':
      if (!current) throw new HttpError(409, 'nothing_now', 'Nothing to act on');
      if (ctx.account.focus.session?.taskId === current.id) endSession(ctx, 'done');
      else updateTaskFields(ctx, current, { status: 'done' }, newGroup(ctx.account, ctx.now));
      return;
    case 'snooze':
    case 'skip': {
      if (!current) throw new HttpError(409, 'nothing_now', 'Nothing to act on');
      const until = request.action === 'skip' ? ctx.now + 60 * 60000 : resolveSnooze(ctx.account, request.preset, request.minutes, ctx.now);
      const fields: Partial<Task> =
        request.action === 'skip'
          ? { scheduledAt: iso(until) }
          : { status: 'snoozed', snoozedUntil: iso(until), snoozeCount: current.snoozeCount + 1 };
      updateTaskFields(ctx, current, fields, newGroup(ctx.account, ctx.now));
      return;
    }
    case 'start_focus':
      if (ctx.account.focus.session) throw new HttpError(409, 'focus_running', 'A focus session is running');
      startSession(ctx, current?.id ?? null, request.minutes ?? DEFAULT_FOCUS_MIN);
      return;
    case 'stop_focus':
      endSession(ctx, 'interrupted');
      return;
  }
}

/** An address that has failed too often is refused, the right password included, until the lock-out ends. */
function guardAttempts(ctx: Context, email: string): void {
  if (ctx.store.attempts.blocked(email, ctx.now)) throw new HttpError(429, 'TOO_MANY_ATTEMPTS', 'Too many attempts, try again later');
}

/** The operations whose requests carry a JSON body; every other one is sent without. */
const withBody: ReadonlySet<string> = new Set([
  'signUp', 'signIn', 'forgotPassword', 'resetPassword', 'updateMe', 'deleteAccount', 'nowAction', 'capture',
  'breakdown', 'decideBreakdown', 'startFocus', 'dayPlan', 'applyDayPlan', 'saveQuickCheckin', 'endFocus', 'ack',
  'heartbeat', 'quiet', 'updateSettings', 'chat', 'chatConfirm', 'undo', 'createTask', 'updateTask', 'snoozeTask',
  'taskToNote', 'updateReminder', 'updateNote',
]);

const r = (op: string, method: string, path: string, handle: Route['handle'], auth = true): Route => ({
  op,
  method,
  path,
  auth,
  body: withBody.has(op),
  handle,
});

export const routes: Route[] = [
  // Account and sign-in
  r('signUp', 'POST', '/auth/sign-up', (ctx) => {
    const body = validate(C.SignUpRequest, ctx.body);
    if (ctx.store.findByEmail(body.email)) throw new HttpError(409, 'EMAIL_TAKEN', 'Email already registered');
    const account = ctx.store.createAccount(body.email, body.password, body.name ?? null, body.locale, ctx.now);
    const { device, token } = ctx.store.addDevice(account, body.deviceName, body.deviceKind, ctx.now);
    return ok({ user: account.user, deviceId: device.id, token }, 201);
  }, false),
  r('signIn', 'POST', '/auth/sign-in', (ctx) => {
    const body = validate(C.SignInRequest, ctx.body);
    guardAttempts(ctx, body.email);
    const account = ctx.store.findByEmail(body.email);
    if (!account || !passwordMatches(body.password, account.passwordHash)) {
      ctx.store.attempts.fail(body.email, ctx.now);
      throw new HttpError(401, 'INVALID_CREDENTIALS', 'Wrong email or password');
    }
    ctx.store.attempts.succeed(body.email);
    const { device, token } = ctx.store.addDevice(account, body.deviceName, body.deviceKind, ctx.now);
    return ok({ user: account.user, deviceId: device.id, token });
  }, false),
  r('signOut', 'POST', '/auth/sign-out', (ctx) => {
    ctx.store.revokeDevice(ctx.account, ctx.deviceId, ctx.now);
    return noContent();
  }),
  r('forgotPassword', 'POST', '/auth/forgot-password', (ctx) => {
    const body = validate(C.ForgotPasswordRequest, ctx.body);
    const account = ctx.store.findByEmail(body.email);
    // The same answer whether or not the address is known.
    if (account) {
      account.resetCode = resetCode();
      ctx.outbox.push({ email: body.email, code: account.resetCode });
    }
    return noContent();
  }, false),
  r('resetPassword', 'POST', '/auth/reset-password', (ctx) => {
    const body = validate(C.ResetPasswordRequest, ctx.body);
    guardAttempts(ctx, body.email);
    const account = ctx.store.findByEmail(body.email);
    if (!account || account.resetCode === null || account.resetCode !== body.code) {
      ctx.store.attempts.fail(body.email, ctx.now);
      throw new HttpError(400, 'INVALID_CODE', 'Invalid or expired code');
    }
    ctx.store.attempts.succeed(body.email);
    account.resetCode = null;
    account.passwordHash = hashPassword(body.password);
    return noContent();
  }, false),
  r('me', 'GET', '/me', (ctx) => ok(ctx.account.user)),
  r('updateMe', 'PATCH', '/me', (ctx) => {
    const body = validate(C.UpdateMeRequest, ctx.body);
    const user = { ...ctx.account.user };
    if (body.name !== undefined) user.name = body.name;
    if (body.locale !== undefined) user.locale = body.locale;
    ctx.account.user = user;
    ctx.changes.push({ type: 'user', id: user.id, op: 'update' });
    return ok(user);
  }),
  r('exportLink', 'POST', '/me/export-link', (ctx) =>
    ok({ url: `${ctx.origin}/exports/${ulid(ctx.now)}.zip`, expiresAt: iso(ctx.now + 60 * 60000) }),
  ),
  r('deleteAccount', 'DELETE', '/me', (ctx) => {
    const body = validate(C.DeleteAccountRequest, ctx.body);
    if (!passwordMatches(body.password, ctx.account.passwordHash)) throw new HttpError(401, 'INVALID_CREDENTIALS', 'Wrong password');
    ctx.store.deleteAccount(ctx.account);
    return noContent();
  }),
  r('resendVerification', 'POST', '/auth/resend-verification', () => noContent()),
  r('telegramLink', 'POST', '/telegram/link', (ctx) => {
    const code = resetCode();
    ctx.account.telegram = { ...ctx.account.telegram, pendingCode: code, pendingSince: ctx.now };
    return ok({ code, link: telegramBotLink(ctx.origin, code), expiresAt: iso(ctx.now + TELEGRAM_CODE_MS) });
  }),
  // Linking happens when the bot receives the code (see accountLinks.ts), never by itself.
  r('telegramStatus', 'GET', '/telegram/status', (ctx) => ok(telegramStatus(ctx.account))),
  r('telegramUnlink', 'POST', '/telegram/unlink', (ctx) => {
    ctx.account.telegram = { linked: false, linkedAt: null, chatName: null, pendingCode: null, pendingSince: null };
    return ok(telegramStatus(ctx.account));
  }),

  // Now and next, capture
  r('now', 'GET', '/now', (ctx) => ok(computeNowNext(ctx.account, ctx.now))),
  r('nowAction', 'POST', '/now/actions', (ctx) => {
    nowAction(ctx, validate(C.NowActionRequest, ctx.body));
    return ok(computeNowNext(ctx.account, ctx.now));
  }),
  r('capture', 'POST', '/capture', (ctx) => {
    const body = validate(C.CaptureRequest, ctx.body);
    const key = ctx.headers['idempotency-key'];
    const seen = key ? ctx.account.captures.get(key) : undefined;
    if (seen) return ok(seen);
    const response = captureText(ctx, body.text);
    if (key) ctx.account.captures.set(key, response);
    return ok(response, 201);
  }),

  // Tasks, breakdowns, focus, day plan, check-ins
  r('stopRepeating', 'POST', '/tasks/:id/stop-repeating', (ctx) =>
    ok(updateTaskFields(ctx, task(ctx), { rrule: null }, newGroup(ctx.account, ctx.now))),
  ),
  r('breakdown', 'POST', '/tasks/:id/breakdown', (ctx) => {
    const body = validate(C.BreakdownStepsRequest, ctx.body);
    const parent = task(ctx);
    refuseIfBrokenDown(ctx, parent);
    return ok(breakdownSteps(ctx, parent, body.steps ?? suggestedSteps(parent)));
  }),
  r('breakdownProposal', 'POST', '/tasks/:id/breakdown/proposal', (ctx) => {
    const parent = task(ctx);
    refuseIfBrokenDown(ctx, parent);
    const proposal = { proposalId: ulid(ctx.now), taskId: parent.id, title: parent.title, steps: suggestedSteps(parent) };
    ctx.account.proposals.set(proposal.proposalId, proposal);
    return ok(proposal);
  }),
  r('decideBreakdown', 'POST', '/breakdown-proposals/:proposalId', (ctx) => {
    const body = validate(C.DecideRequest, ctx.body);
    const proposal = ctx.account.proposals.get(ctx.params['proposalId'] ?? '');
    if (!proposal) throw notFound('proposal');
    ctx.account.proposals.delete(proposal.proposalId);
    if (!body.accept) return ok({ accepted: false, result: null });
    return ok({ accepted: true, result: breakdownSteps(ctx, task(ctx, proposal.taskId), proposal.steps) });
  }),
  r('startFocus', 'POST', '/focus', (ctx) => {
    const body = validate(C.StartFocusRequest, ctx.body);
    if (ctx.account.focus.session) throw new HttpError(409, 'focus_running', 'A focus session is running');
    return ok(startSession(ctx, body.taskId ?? null, body.minutes ?? DEFAULT_FOCUS_MIN), 201);
  }),
  r('focusCurrent', 'GET', '/focus/current', (ctx) => ok(ctx.account.focus)),
  r('dayPlan', 'POST', '/plan/day', (ctx) => {
    const body = validate(C.DayPlanRequest, ctx.body);
    const chosen = body.taskIds
      ? body.taskIds.map((id) => task(ctx, id))
      : [...ctx.account.tasks.values()].filter((t) => t.status === 'todo' || t.status === 'doing').slice(0, 6);
    let start = Math.ceil(ctx.now / (PLAN_STEP_MIN * 60000)) * PLAN_STEP_MIN * 60000;
    // What does not fit before midnight gets no start time: there is no free time left today.
    const dayEnd = new Date(ctx.now).setHours(24, 0, 0, 0);
    const blocks = chosen.map((t) => {
      const length = Math.max(t.estimateMin ?? PLAN_STEP_MIN, PLAN_STEP_MIN) * 60000;
      const fits = start + length <= dayEnd;
      const block = { taskId: t.id, title: t.title, estimateMin: t.estimateMin, startAt: fits ? iso(start) : null };
      if (fits) start += length;
      return block;
    });
    const energy = ctx.account.checkin.energy;
    return ok({ energy: energy === null ? 'medium' : energy <= 2 ? 'low' : energy >= 4 ? 'high' : 'medium', blocks });
  }),
  r('applyDayPlan', 'POST', '/plan/day/apply', (ctx) => {
    const body = validate(C.ApplyDayPlanRequest, ctx.body);
    const group = newGroup(ctx.account, ctx.now);
    const tasks = body.blocks.map((b) => updateTaskFields(ctx, task(ctx, b.taskId), { scheduledAt: normaliseTime(b.startAt) }, group));
    return ok({ tasks, groupId: group.groupId });
  }),
  r('quickCheckin', 'GET', '/checkins/now', (ctx) => ok(ctx.account.checkin)),
  r('saveQuickCheckin', 'POST', '/checkins/now', (ctx) => {
    const body = validate(C.CheckinRequest, ctx.body);
    const previous = ctx.account.checkin;
    ctx.account.checkin = { mood: body.mood ?? previous.mood, energy: body.energy ?? previous.energy, at: iso(ctx.now) };
    ctx.changes.push({ type: 'checkin', id: 'now', op: 'update' });
    return ok(ctx.account.checkin);
  }),
  r('endFocus', 'POST', '/focus/:sessionId/end', (ctx) => {
    const body = validate(C.EndFocusRequest, ctx.body);
    const current = ctx.account.focus.session;
    if (!current || current.id !== ctx.params['sessionId']) throw notFound('focus session');
    const session = endSession(ctx, body.outcome);
    const next = body.outcome === 'continue' ? startSession(ctx, session.taskId, DEFAULT_FOCUS_MIN) : null;
    return ok({ session, next });
  }),

  // Reminders, devices, quiet time, settings
  r('ack', 'POST', '/reminders/:id/ack', (ctx) => ok(ackReminder(ctx, ctx.params['id'] ?? '', validate(C.AckRequest, ctx.body)))),
  r('heartbeat', 'POST', '/devices/heartbeat', (ctx) => {
    const body = validate(C.HeartbeatRequest, ctx.body);
    const device = ctx.account.devices.get(ctx.deviceId);
    if (device) {
      device.lastSeenAt = iso(ctx.now);
      if (body.lastInputAt) device.lastInputAt = body.lastInputAt;
    }
    return noContent();
  }),
  r('quiet', 'POST', '/quiet', (ctx) => {
    const body = validate(C.QuietRequest, ctx.body);
    ctx.account.quietUntil = body.minutes === 0 ? null : iso(ctx.now + body.minutes * 60000);
    return ok({ until: ctx.account.quietUntil });
  }),
  r('revokeDevice', 'DELETE', '/devices/:id', (ctx) => {
    if (!ctx.store.revokeDevice(ctx.account, ctx.params['id'] ?? '', ctx.now)) throw notFound('device');
    return noContent();
  }),
  r('settings', 'GET', '/settings', (ctx) => ok(ctx.account.settings)),
  r('updateSettings', 'PATCH', '/settings', (ctx) => {
    const body = validate(C.UpdateSettingsRequest, ctx.body);
    const defined = Object.fromEntries(Object.entries(body).filter(([, v]) => v !== undefined));
    ctx.account.settings = { ...ctx.account.settings, ...defined, updatedAt: iso(ctx.now) };
    ctx.changes.push({ type: 'settings', id: ctx.account.user.id, op: 'update' });
    return ok(ctx.account.settings);
  }),

  // Calendar link
  r('calendarStatus', 'GET', '/integrations/google', (ctx) => ok(ctx.account.calendar)),
  r('calendarConnect', 'POST', '/integrations/google/connect', (ctx) =>
    ok({ url: calendarConsentLink(ctx.origin, ctx.account) }),
  ),
  r('calendarSync', 'POST', '/integrations/google/sync', (ctx) => {
    if (!ctx.account.calendar.connected) throw new HttpError(409, 'not_connected', 'Calendar not connected');
    ctx.account.calendar = { ...ctx.account.calendar, lastSyncAt: iso(ctx.now), lastError: null };
    return ok(ctx.account.calendar);
  }),
  r('calendarDisconnect', 'POST', '/integrations/google/disconnect', (ctx) => {
    ctx.account.calendar = { ...ctx.account.calendar, connected: false, lastSyncAt: null, lastError: null };
    return ok(ctx.account.calendar);
  }),

  // Chat, memory, undo
  r('chat', 'POST', '/chat', (ctx) => {
    const body = validate(C.ChatRequest, ctx.body);
    if (/^remember\b/i.test(body.text)) {
      return ok(assistantSays(ctx, body.text, 'Shall I remember that?', 'remember'));
    }
    const open = [...ctx.account.tasks.values()].filter((t) => t.status === 'todo' || t.status === 'doing').length;
    return ok(assistantSays(ctx, body.text, `You have ${open} open tasks. Pick the smallest one and start for five minutes.`));
  }),
  r('chatMessages', 'GET', '/chat/messages', (ctx) => {
    const { limit } = validate(C.ChatMessagesQuery, ctx.query);
    return ok({ items: ctx.account.chat.slice(-limit) });
  }),
  r('chatConfirm', 'POST', '/ai/confirm/:confirmationId', (ctx) => {
    const body = validate(C.DecideRequest, ctx.body);
    const confirmation = ctx.account.confirmations.get(ctx.params['confirmationId'] ?? '');
    if (!confirmation) throw notFound('confirmation');
    ctx.account.confirmations.delete(confirmation.id);
    if (!body.accept) return ok({ reply: 'Okay, I won’t.', groupId: null, confirmationId: null, confirmationKind: null });
    const fact = { id: ulid(ctx.now), fact: confirmation.fact, category: 'other' as const, createdAt: iso(ctx.now) };
    ctx.account.facts.set(fact.id, fact);
    return ok({ reply: 'Got it, I’ll remember.', groupId: null, confirmationId: null, confirmationKind: null });
  }),
  r('memoryFacts', 'GET', '/memory/facts', (ctx) => ok({ items: [...ctx.account.facts.values()] })),
  r('forgetFact', 'DELETE', '/memory/facts/:id', (ctx) => {
    if (!ctx.account.facts.delete(ctx.params['id'] ?? '')) throw notFound('fact');
    return noContent();
  }),
  r('undo', 'POST', '/undo', (ctx) => {
    const body = validate(C.UndoRequest, ctx.body);
    const group = body.groupId ? ctx.account.undo.find((g) => g.groupId === body.groupId) : ctx.account.undo.at(-1);
    if (!group) return ok({ undone: false, reverted: [] });
    const reverted = revertGroup(ctx.account, group);
    for (const item of reverted) ctx.changes.push({ type: item.entityType, id: item.entityId, op: 'update' });
    return ok({ undone: true, reverted });
  }),

  // Agenda, tasks, reminders, notes
  r('agenda', 'GET', '/agenda', (ctx) => {
    const query = validate(C.AgendaQuery, ctx.query);
    return ok({ items: computeAgenda(ctx.account, Date.parse(query.from), Date.parse(query.to), ctx.now) });
  }),
  r('allTasks', 'GET', '/tasks', (ctx) => {
    const query = validate(C.ListTasksQuery, ctx.query);
    const tasks = [...ctx.account.tasks.values()].filter(
      (t) =>
        (!query.status || t.status === query.status) &&
        (!query.area || t.area === query.area) &&
        (!query.projectId || t.projectId === query.projectId),
    );
    return ok(pageOf(tasks, query.limit, query.cursor));
  }),
  r('createTask', 'POST', '/tasks', (ctx) => {
    const body = validate(C.CreateTaskRequest, ctx.body);
    const fields = {
      ...body,
      dueAt: body.dueAt ? normaliseTime(body.dueAt) : null,
      scheduledAt: body.scheduledAt ? normaliseTime(body.scheduledAt) : null,
    };
    return ok(saveTask(ctx, newGroup(ctx.account, ctx.now), makeTask(ctx.now, fields), 'create'), 201);
  }),
  r('updateTask', 'PATCH', '/tasks/:id', (ctx) => {
    const body = validate(C.UpdateTaskRequest, ctx.body);
    const fields: Partial<Task> = Object.fromEntries(Object.entries(body).filter(([, v]) => v !== undefined));
    if (body.dueAt) fields.dueAt = normaliseTime(body.dueAt);
    if (body.scheduledAt) fields.scheduledAt = normaliseTime(body.scheduledAt);
    return ok(updateTaskFields(ctx, task(ctx), fields, newGroup(ctx.account, ctx.now)));
  }),
  r('deleteTask', 'DELETE', '/tasks/:id', (ctx) => {
    const current = task(ctx);
    recordChange(newGroup(ctx.account, ctx.now), 'tasks', current.id, current);
    ctx.account.tasks.delete(current.id);
    ctx.changes.push({ type: 'task', id: current.id, op: 'delete' });
    return noContent();
  }),
  r('snoozeTask', 'POST', '/tasks/:id/snooze', (ctx) => {
    const body = validate(C.SnoozeRequest, ctx.body);
    const current = task(ctx);
    const until = resolveSnooze(ctx.account, body.preset, body.minutes, ctx.now);
    const fields: Partial<Task> = { status: 'snoozed', snoozedUntil: iso(until), snoozeCount: current.snoozeCount + 1 };
    return ok(updateTaskFields(ctx, current, fields, newGroup(ctx.account, ctx.now)));
  }),
  r('taskToNote', 'POST', '/tasks/:id/to-note', (ctx) => {
    validate(z.strictObject({}), ctx.body);
    const current = task(ctx);
    const group = newGroup(ctx.account, ctx.now);
    const note = makeNote(ctx.now, { title: current.title, body: current.notes ?? current.title, taskId: null });
    recordChange(group, 'notes', note.id, undefined);
    recordChange(group, 'tasks', current.id, current);
    ctx.account.notes.set(note.id, note);
    ctx.account.tasks.delete(current.id);
    ctx.changes.push({ type: 'task', id: current.id, op: 'delete' }, { type: 'note', id: note.id, op: 'create' });
    return ok(note, 201);
  }),
  r('reminders', 'GET', '/reminders', (ctx) => {
    const { state } = validate(C.ReminderListQuery, ctx.query);
    const items = [...ctx.account.reminders.values()].filter((rem) => state === 'all' || isOpen(rem));
    return ok({ items: items.sort((a, b) => a.fireAt.localeCompare(b.fireAt)) });
  }),
  r('updateReminder', 'PATCH', '/reminders/:id', (ctx) => {
    const body = validate(C.UpdateReminderRequest, ctx.body);
    const current = ctx.account.reminders.get(ctx.params['id'] ?? '');
    if (!current) throw notFound('reminder');
    recordChange(newGroup(ctx.account, ctx.now), 'reminders', current.id, current);
    const next: C.Reminder = {
      ...current,
      ...(body.level ? { level: body.level } : {}),
      ...(body.call ? { call: body.call } : {}),
      ...(body.fireAt ? { fireAt: normaliseTime(body.fireAt), state: 'pending', step: 0, nextStepAt: null } : {}),
    };
    ctx.account.reminders.set(next.id, next);
    ctx.changes.push({ type: 'reminder', id: next.id, op: 'update' });
    return ok(next);
  }),
  r('allNotes', 'GET', '/notes', (ctx) => {
    const query = validate(C.PageQuery, ctx.query);
    const notes = [...ctx.account.notes.values()].filter((n) => !n.archived);
    return ok(pageOf(notes, query.limit, query.cursor));
  }),
  r('updateNote', 'PATCH', '/notes/:id', (ctx) => {
    const body = validate(C.UpdateNoteRequest, ctx.body);
    const current = ctx.account.notes.get(ctx.params['id'] ?? '');
    if (!current) throw notFound('note');
    recordChange(newGroup(ctx.account, ctx.now), 'notes', current.id, current);
    const defined = Object.fromEntries(Object.entries(body).filter(([, v]) => v !== undefined));
    const next = { ...current, ...defined, updatedAt: iso(ctx.now) };
    ctx.account.notes.set(next.id, next);
    ctx.changes.push({ type: 'note', id: next.id, op: 'update' });
    return ok(next);
  }),
  r('deleteNote', 'DELETE', '/notes/:id', (ctx) => {
    const current = ctx.account.notes.get(ctx.params['id'] ?? '');
    if (!current) throw notFound('note');
    recordChange(newGroup(ctx.account, ctx.now), 'notes', current.id, current);
    ctx.account.notes.delete(current.id);
    ctx.changes.push({ type: 'note', id: current.id, op: 'delete' });
    return noContent();
  }),
];

function telegramStatus(account: Account): C.TelegramStatus {
  return account.telegram.linked
    ? { linked: true, chat: { name: account.telegram.chatName, linkedAt: account.telegram.linkedAt ?? account.user.createdAt } }
    : { linked: false, chat: null };
}

/** `/undo` serves two client operations; the body tells them apart. */
export function operationName(route: Route, body: unknown): string {
  if (route.op === 'undo' && typeof body === 'object' && body !== null && 'groupId' in body) return 'undoGroup';
  return route.op;
}
