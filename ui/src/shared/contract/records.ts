// Records the server answers with. Every record is open: fields it does not list are dropped,
// at every level of nesting (z.object strips unknown keys).
import {
  dateTimeFormat as dateTime,
  integer,
  integerFrom,
  integerIn,
  timeOfDayFormat,
  ulidFormat as ulid,
} from './scalars';
import { lazyRecord, z } from './zod';
import * as V from './vocabularies';

const text = z.string();

export const ErrorEnvelope = lazyRecord(() =>
  z.object({
    error: z.object({ code: text, message: text, details: z.optional(z.unknown()) }),
  }),
);

/** One page of a paged list; a null cursor marks the last page. */
export function cursorPage<T extends z.ZodMiniType>(item: T) {
  return z.object({ items: z.array(item), nextCursor: z.nullable(text) });
}

// Account and sign-in

export const User = lazyRecord(() =>
  z.object({
    id: ulid,
    email: text,
    name: z.nullable(text),
    locale: z.enum(V.Locale),
    plan: z.enum(V.AccountPlan),
    emailVerified: z.boolean(),
    createdAt: dateTime,
  }),
);

export const AuthResult = lazyRecord(() => z.object({ user: User, deviceId: ulid, token: text.check(z.minLength(40)) }));
export const ExportLink = lazyRecord(() => z.object({ url: text, expiresAt: dateTime }));
export const TelegramLink = lazyRecord(() => z.object({ code: text, link: z.nullable(text), expiresAt: dateTime }));
export const TelegramStatus = lazyRecord(() =>
  z.object({
    linked: z.boolean(),
    chat: z.nullable(z.object({ name: z.nullable(text), linkedAt: dateTime })),
  }),
);

// Tasks and breakdowns

export const Task = lazyRecord(() =>
  z.object({
    id: ulid,
    title: text.check(z.minLength(1), z.maxLength(300)),
    notes: z.nullable(text),
    status: z.enum(V.TaskStatus),
    area: z.enum(V.Area),
    priority: integerIn(1, 3),
    energy: z.enum(V.EnergyLevel),
    estimateMin: z.nullable(integer.check(z.positive())),
    activationCost: z._default(z.nullable(z.enum(V.ActivationCost)), null),
    dueAt: z.nullable(dateTime),
    scheduledAt: z.nullable(dateTime),
    snoozedUntil: z.nullable(dateTime),
    parentId: z.nullable(ulid),
    projectId: z.nullable(ulid),
    rrule: z.nullable(text),
    seriesId: z.nullish(ulid),
    snoozeCount: integerFrom(0),
    completedAt: z.nullable(dateTime),
    createdAt: dateTime,
    updatedAt: dateTime,
  }),
);

export const TaskPage = lazyRecord(() => cursorPage(Task));

export const BreakdownResult = lazyRecord(() => z.object({ parent: Task, steps: z.array(Task), groupId: text }));
export const BreakdownProposal = lazyRecord(() =>
  z.object({
    proposalId: ulid,
    taskId: ulid,
    title: text,
    steps: z.array(z.object({ title: text, estimateMin: z.nullable(integer) })),
  }),
);
export const BreakdownDecision = lazyRecord(() => z.object({ accepted: z.boolean(), result: z.nullable(BreakdownResult) }));

// Calendar events

export const CalendarEvent = lazyRecord(() =>
  z.object({
    id: ulid,
    title: text.check(z.minLength(1), z.maxLength(300)),
    startsAt: dateTime,
    endsAt: dateTime,
    allDay: z.boolean(),
    location: z.nullable(text),
    prepMinutes: integerFrom(0),
    importance: z.enum(V.Level),
    source: z.enum(V.EventSource),
    notes: z.nullable(text),
    createdAt: dateTime,
    updatedAt: dateTime,
  }),
);
export const EventList = lazyRecord(() => z.object({ items: z.array(CalendarEvent) }));

// Notes

export const Note = lazyRecord(() =>
  z.object({
    id: ulid,
    title: z.nullable(text),
    body: text,
    tags: z.array(text),
    source: z.enum(V.NoteSource),
    projectId: z.nullable(ulid),
    taskId: z.nullable(ulid),
    private: z.boolean(),
    archived: z.boolean(),
    createdAt: dateTime,
    updatedAt: dateTime,
  }),
);
export const NotePage = lazyRecord(() => cursorPage(Note));

// Devices, health and status

export const Device = lazyRecord(() =>
  z.object({
    id: ulid,
    name: text,
    kind: z.enum(V.DeviceKind),
    lastSeenAt: z.nullable(dateTime),
    lastInputAt: z.nullable(dateTime),
    revokedAt: z.nullable(dateTime),
    createdAt: dateTime,
  }),
);
export const DevicePage = lazyRecord(() => cursorPage(Device));

export const HealthReport = lazyRecord(() =>
  z.object({
    ok: z.boolean(),
    db: z.boolean(),
    scheduler: z.object({ lastBeatAt: z.nullable(dateTime), queued: integerFrom(0) }),
    integrations: z.record(text, text),
  }),
);

export const ServiceStatus = lazyRecord(() =>
  z.object({
    status: z.enum(V.ServiceState),
    components: z.array(z.object({ id: z.enum(V.ServiceComponent), state: z.enum(V.ComponentState) })),
    checkedAt: dateTime,
    version: text,
    supportEmail: z.nullable(text),
  }),
);

// Quiet time and settings

export const QuietState = lazyRecord(() => z.object({ until: z.nullable(dateTime) }));

export const UserSettings = lazyRecord(() =>
  z.object({
    timezone: text,
    locale: text,
    quietHoursStart: timeOfDayFormat,
    quietHoursEnd: timeOfDayFormat,
    morningCheckinAt: timeOfDayFormat,
    eveningCheckinAt: timeOfDayFormat,
    weeklyReviewDay: integerIn(0, 6),
    weeklyReviewAt: timeOfDayFormat,
    proactiveBudgetPerDay: integerFrom(0),
    importantExpireAfterMin: integerIn(5, 720),
    criticalExpireAfterMin: integerIn(5, 720),
    callFromLevel: z.enum(V.CallFromLevel),
    callAfterMin: integerIn(5, 120),
    snoozeShortMin: integerIn(5, 120),
    // Answers are not held to the phone format.
    escalationPhone: z.nullable(text),
    jobDailyGoal: integerFrom(0),
    projectNudgeAfterDays: integerFrom(0),
    hyperfocusBreakAfterMin: integerFrom(0),
    preferences: z.record(text, z.unknown()),
    updatedAt: dateTime,
  }),
);

// Capture

export const CreatedRef = lazyRecord(() => z.object({ type: z.enum(V.CreatedRefType), id: ulid, title: text }));
export const CaptureResponse = lazyRecord(() =>
  z.object({
    captureId: ulid,
    status: z.enum(V.CaptureStatus),
    created: z.array(CreatedRef),
    reply: text,
    groupId: z.nullable(ulid),
    transcript: z.optional(text),
  }),
);

// Reminders and undo

export const Reminder = lazyRecord(() =>
  z.object({
    id: ulid,
    targetType: z.enum(V.ReminderTargetType),
    targetId: z.nullable(ulid),
    message: text,
    level: z.enum(V.Level),
    call: z.enum(V.CallMode),
    fireAt: dateTime,
    state: z.enum(V.ReminderState),
    step: integerFrom(0),
    nextStepAt: z.nullable(dateTime),
    ackedAt: z.nullable(dateTime),
    ackAction: z.nullable(z.enum(V.AckAction)),
    createdAt: dateTime,
  }),
);
export const ReminderList = lazyRecord(() => z.object({ items: z.array(Reminder) }));

export const UndoResult = lazyRecord(() =>
  z.object({
    undone: z.boolean(),
    reverted: z.array(z.object({ action: text, entityType: text, entityId: text.check(z.minLength(1)) })),
  }),
);

// Focus

export const FocusSession = lazyRecord(() =>
  z.object({
    id: ulid,
    taskId: z.nullable(ulid),
    title: z.nullable(text),
    startedAt: dateTime,
    plannedEndAt: dateTime,
    endedAt: z.nullable(dateTime),
    outcome: z.nullable(z.enum(V.FocusOutcome)),
  }),
);
export const EndFocusResult = lazyRecord(() => z.object({ session: FocusSession, next: z.nullable(FocusSession) }));
export const FocusCurrent = lazyRecord(() => z.object({ session: z.nullable(FocusSession), awaitingOutcome: z.boolean() }));

// Now and next

export const NowItem = lazyRecord(() =>
  z.object({
    kind: z.enum(V.NowItemKind),
    id: ulid,
    title: text,
    startsAt: z.nullable(dateTime),
    leaveAt: z.nullable(dateTime),
    estimateMin: z.nullable(integer),
    suggestBreakdown: z.optional(z.boolean()),
  }),
);

export const NowNext = lazyRecord(() =>
  z.object({
    now: z.nullable(NowItem),
    next: z.nullable(NowItem),
    // The remaining time may run below zero when a session overruns.
    focus: z.nullable(z.object({ sessionId: ulid, plannedEndAt: dateTime, remainingSec: integer })),
    openReminder: z.nullable(z.object({ id: ulid, level: z.enum(V.Level), step: integer, message: text })),
    mode: z.enum(V.Mode),
    reason: text,
    computedAt: dateTime,
  }),
);

// Agenda and calendar link

export const AgendaReminder = lazyRecord(() =>
  z.object({
    id: ulid,
    fireAt: dateTime,
    level: z.enum(V.Level),
    state: z.enum(V.ReminderState),
  }),
);

export const AgendaItem = lazyRecord(() =>
  z.object({
    kind: z.enum(V.AgendaKind),
    id: ulid,
    title: text,
    at: dateTime,
    timing: z.enum(V.AgendaTiming),
    endsAt: z.nullable(dateTime),
    allDay: z.boolean(),
    rolledOver: z.boolean(),
    importance: z.nullable(z.enum(V.Level)),
    reminders: z.array(AgendaReminder),
  }),
);
export const Agenda = lazyRecord(() => z.object({ items: z.array(AgendaItem) }));

export const CalendarStatus = lazyRecord(() =>
  z.object({
    configured: z.boolean(),
    connected: z.boolean(),
    lastSyncAt: z.nullable(dateTime),
    lastError: z.nullable(z.enum(V.CalendarError)),
  }),
);

function isAbsoluteUrl(text: string): boolean {
  try {
    new URL(text);
    return true;
  } catch {
    return false;
  }
}

// A URL parser drops tabs and line breaks and ignores surrounding blanks; the value is stored that way.
export const CalendarConnect = lazyRecord(() =>
  z.object({
    url: text.check(
      z.trim(),
      z.overwrite((u) => u.replace(/[\t\n\r]/g, '')),
      z.refine(isAbsoluteUrl, 'Invalid URL'),
    ),
  }),
);

// Chat, memory and day plan

export const ChatReply = lazyRecord(() =>
  z.object({
    reply: text,
    groupId: z.nullable(ulid),
    confirmationId: z.nullable(ulid),
    confirmationKind: z._default(z.nullable(z.enum(V.ConfirmationKind)), null),
  }),
);

export const MemoryFacts = lazyRecord(() =>
  z.object({
    items: z.array(z.object({ id: ulid, fact: text, category: z.enum(V.FactCategory), createdAt: dateTime })),
  }),
);

export const ChatMessages = lazyRecord(() =>
  z.object({
    items: z.array(z.object({ id: ulid, role: z.enum(V.ChatRole), text, createdAt: dateTime })),
  }),
);

export const PlanBlock = lazyRecord(() =>
  z.object({
    taskId: ulid,
    title: text,
    estimateMin: z.nullable(integer),
    startAt: z.nullable(dateTime),
  }),
);
export const DayPlan = lazyRecord(() => z.object({ energy: z.enum(V.EnergyLevel), blocks: z.array(PlanBlock) }));
export const ApplyDayPlanResult = lazyRecord(() => z.object({ tasks: z.array(Task), groupId: text }));

// Check-in

export const Checkin = lazyRecord(() =>
  z.object({
    mood: z.nullable(integerIn(1, 5)),
    energy: z.nullable(integerIn(1, 5)),
    at: z.nullable(dateTime),
  }),
);

export type ErrorEnvelope = z.output<typeof ErrorEnvelope>;
export type CursorPage<T> = { items: T[]; nextCursor: string | null };
export type User = z.output<typeof User>;
export type AuthResult = z.output<typeof AuthResult>;
export type ExportLink = z.output<typeof ExportLink>;
export type TelegramLink = z.output<typeof TelegramLink>;
export type TelegramStatus = z.output<typeof TelegramStatus>;
export type Task = z.output<typeof Task>;
export type BreakdownResult = z.output<typeof BreakdownResult>;
export type BreakdownProposal = z.output<typeof BreakdownProposal>;
export type BreakdownDecision = z.output<typeof BreakdownDecision>;
export type CalendarEvent = z.output<typeof CalendarEvent>;
export type EventList = z.output<typeof EventList>;
export type Note = z.output<typeof Note>;
export type Device = z.output<typeof Device>;
export type HealthReport = z.output<typeof HealthReport>;
export type ServiceStatus = z.output<typeof ServiceStatus>;
export type QuietState = z.output<typeof QuietState>;
export type UserSettings = z.output<typeof UserSettings>;
export type CreatedRef = z.output<typeof CreatedRef>;
export type CaptureResponse = z.output<typeof CaptureResponse>;
export type Reminder = z.output<typeof Reminder>;
export type ReminderList = z.output<typeof ReminderList>;
export type UndoResult = z.output<typeof UndoResult>;
export type FocusSession = z.output<typeof FocusSession>;
export type EndFocusResult = z.output<typeof EndFocusResult>;
export type FocusCurrent = z.output<typeof FocusCurrent>;
export type NowItem = z.output<typeof NowItem>;
export type NowNext = z.output<typeof NowNext>;
export type AgendaReminder = z.output<typeof AgendaReminder>;
export type AgendaItem = z.output<typeof AgendaItem>;
export type Agenda = z.output<typeof Agenda>;
export type CalendarStatus = z.output<typeof CalendarStatus>;
export type CalendarConnect = z.output<typeof CalendarConnect>;
export type ChatReply = z.output<typeof ChatReply>;
export type MemoryFacts = z.output<typeof MemoryFacts>;
export type ChatMessages = z.output<typeof ChatMessages>;
export type PlanBlock = z.output<typeof PlanBlock>;
export type DayPlan = z.output<typeof DayPlan>;
export type ApplyDayPlanResult = z.output<typeof ApplyDayPlanResult>;
export type Checkin = z.output<typeof Checkin>;
