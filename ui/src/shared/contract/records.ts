// Records the server answers with. Every record is open: fields it does not list are dropped,
// at every level of nesting (z.object strips unknown keys).
import { z } from 'zod';
import { dateTimeFormat as dateTime, integer, timeOfDayFormat, ulidFormat as ulid } from './scalars';
import * as V from './vocabularies';

const text = z.string();
const nullable = <T extends z.ZodType>(schema: T) => schema.nullable();

export const ErrorEnvelope = z.object({
  error: z.object({ code: text, message: text, details: z.unknown().optional() }),
});

/** One page of a paged list; a null cursor marks the last page. */
export function cursorPage<T extends z.ZodType>(item: T) {
  return z.object({ items: z.array(item), nextCursor: text.nullable() });
}

// Account and sign-in

export const User = z.object({
  id: ulid,
  email: text,
  name: nullable(text),
  locale: z.enum(V.Locale),
  plan: z.enum(V.AccountPlan),
  emailVerified: z.boolean(),
  createdAt: dateTime,
});

export const AuthResult = z.object({ user: User, deviceId: ulid, token: text.min(40) });
export const ExportLink = z.object({ url: text, expiresAt: dateTime });
export const TelegramLink = z.object({ code: text, link: nullable(text), expiresAt: dateTime });
export const TelegramStatus = z.object({
  linked: z.boolean(),
  chat: z.object({ name: nullable(text), linkedAt: dateTime }).nullable(),
});

// Tasks and breakdowns

export const Task = z.object({
  id: ulid,
  title: text.min(1).max(300),
  notes: nullable(text),
  status: z.enum(V.TaskStatus),
  area: z.enum(V.Area),
  priority: integer.min(1).max(3),
  energy: z.enum(V.EnergyLevel),
  estimateMin: integer.positive().nullable(),
  activationCost: z.enum(V.ActivationCost).nullable().default(null),
  dueAt: nullable(dateTime),
  scheduledAt: nullable(dateTime),
  snoozedUntil: nullable(dateTime),
  parentId: nullable(ulid),
  projectId: nullable(ulid),
  rrule: nullable(text),
  seriesId: nullable(ulid).optional(),
  snoozeCount: integer.min(0),
  completedAt: nullable(dateTime),
  createdAt: dateTime,
  updatedAt: dateTime,
});

export const TaskPage = cursorPage(Task);

export const BreakdownResult = z.object({ parent: Task, steps: z.array(Task), groupId: text });
export const BreakdownProposal = z.object({
  proposalId: ulid,
  taskId: ulid,
  title: text,
  steps: z.array(z.object({ title: text, estimateMin: integer.nullable() })),
});
export const BreakdownDecision = z.object({ accepted: z.boolean(), result: BreakdownResult.nullable() });

// Calendar events

export const CalendarEvent = z.object({
  id: ulid,
  title: text.min(1).max(300),
  startsAt: dateTime,
  endsAt: dateTime,
  allDay: z.boolean(),
  location: nullable(text),
  prepMinutes: integer.min(0),
  importance: z.enum(V.Level),
  source: z.enum(V.EventSource),
  notes: nullable(text),
  createdAt: dateTime,
  updatedAt: dateTime,
});
export const EventList = z.object({ items: z.array(CalendarEvent) });

// Notes

export const Note = z.object({
  id: ulid,
  title: nullable(text),
  body: text,
  tags: z.array(text),
  source: z.enum(V.NoteSource),
  projectId: nullable(ulid),
  taskId: nullable(ulid),
  private: z.boolean(),
  archived: z.boolean(),
  createdAt: dateTime,
  updatedAt: dateTime,
});
export const NotePage = cursorPage(Note);

// Devices, health and status

export const Device = z.object({
  id: ulid,
  name: text,
  kind: z.enum(V.DeviceKind),
  lastSeenAt: nullable(dateTime),
  lastInputAt: nullable(dateTime),
  revokedAt: nullable(dateTime),
  createdAt: dateTime,
});
export const DevicePage = cursorPage(Device);

export const HealthReport = z.object({
  ok: z.boolean(),
  db: z.boolean(),
  scheduler: z.object({ lastBeatAt: nullable(dateTime), queued: integer.min(0) }),
  integrations: z.record(text, text),
});

export const ServiceStatus = z.object({
  status: z.enum(V.ServiceState),
  components: z.array(z.object({ id: z.enum(V.ServiceComponent), state: z.enum(V.ComponentState) })),
  checkedAt: dateTime,
  version: text,
  supportEmail: nullable(text),
});

// Quiet time and settings

export const QuietState = z.object({ until: nullable(dateTime) });

export const UserSettings = z.object({
  timezone: text,
  locale: text,
  quietHoursStart: timeOfDayFormat,
  quietHoursEnd: timeOfDayFormat,
  morningCheckinAt: timeOfDayFormat,
  eveningCheckinAt: timeOfDayFormat,
  weeklyReviewDay: integer.min(0).max(6),
  weeklyReviewAt: timeOfDayFormat,
  proactiveBudgetPerDay: integer.min(0),
  importantExpireAfterMin: integer.min(5).max(720),
  criticalExpireAfterMin: integer.min(5).max(720),
  callFromLevel: z.enum(V.CallFromLevel),
  callAfterMin: integer.min(5).max(120),
  snoozeShortMin: integer.min(5).max(120),
  // Answers are not held to the phone format.
  escalationPhone: nullable(text),
  jobDailyGoal: integer.min(0),
  projectNudgeAfterDays: integer.min(0),
  hyperfocusBreakAfterMin: integer.min(0),
  preferences: z.record(text, z.unknown()),
  updatedAt: dateTime,
});

// Capture

export const CreatedRef = z.object({ type: z.enum(V.CreatedRefType), id: ulid, title: text });
export const CaptureResponse = z.object({
  captureId: ulid,
  status: z.enum(V.CaptureStatus),
  created: z.array(CreatedRef),
  reply: text,
  groupId: nullable(ulid),
  transcript: text.optional(),
});

// Reminders and undo

export const Reminder = z.object({
  id: ulid,
  targetType: z.enum(V.ReminderTargetType),
  targetId: nullable(ulid),
  message: text,
  level: z.enum(V.Level),
  call: z.enum(V.CallMode),
  fireAt: dateTime,
  state: z.enum(V.ReminderState),
  step: integer.min(0),
  nextStepAt: nullable(dateTime),
  ackedAt: nullable(dateTime),
  ackAction: z.enum(V.AckAction).nullable(),
  createdAt: dateTime,
});
export const ReminderList = z.object({ items: z.array(Reminder) });

export const UndoResult = z.object({
  undone: z.boolean(),
  reverted: z.array(z.object({ action: text, entityType: text, entityId: text.min(1) })),
});

// Focus

export const FocusSession = z.object({
  id: ulid,
  taskId: nullable(ulid),
  title: nullable(text),
  startedAt: dateTime,
  plannedEndAt: dateTime,
  endedAt: nullable(dateTime),
  outcome: z.enum(V.FocusOutcome).nullable(),
});
export const EndFocusResult = z.object({ session: FocusSession, next: FocusSession.nullable() });
export const FocusCurrent = z.object({ session: FocusSession.nullable(), awaitingOutcome: z.boolean() });

// Now and next

export const NowItem = z.object({
  kind: z.enum(V.NowItemKind),
  id: ulid,
  title: text,
  startsAt: nullable(dateTime),
  leaveAt: nullable(dateTime),
  estimateMin: integer.nullable(),
  suggestBreakdown: z.boolean().optional(),
});

export const NowNext = z.object({
  now: NowItem.nullable(),
  next: NowItem.nullable(),
  // The remaining time may run below zero when a session overruns.
  focus: z.object({ sessionId: ulid, plannedEndAt: dateTime, remainingSec: integer }).nullable(),
  openReminder: z.object({ id: ulid, level: z.enum(V.Level), step: integer, message: text }).nullable(),
  mode: z.enum(V.Mode),
  reason: text,
  computedAt: dateTime,
});

// Agenda and calendar link

export const AgendaReminder = z.object({
  id: ulid,
  fireAt: dateTime,
  level: z.enum(V.Level),
  state: z.enum(V.ReminderState),
});

export const AgendaItem = z.object({
  kind: z.enum(V.AgendaKind),
  id: ulid,
  title: text,
  at: dateTime,
  timing: z.enum(V.AgendaTiming),
  endsAt: nullable(dateTime),
  allDay: z.boolean(),
  rolledOver: z.boolean(),
  importance: z.enum(V.Level).nullable(),
  reminders: z.array(AgendaReminder),
});
export const Agenda = z.object({ items: z.array(AgendaItem) });

export const CalendarStatus = z.object({
  configured: z.boolean(),
  connected: z.boolean(),
  lastSyncAt: nullable(dateTime),
  lastError: z.enum(V.CalendarError).nullable(),
});

function isAbsoluteUrl(text: string): boolean {
  try {
    new URL(text);
    return true;
  } catch {
    return false;
  }
}

// A URL parser drops tabs and line breaks and ignores surrounding blanks; the value is stored that way.
export const CalendarConnect = z.object({
  url: text
    .trim()
    .overwrite((u) => u.replace(/[\t\n\r]/g, ''))
    .refine(isAbsoluteUrl, 'Invalid URL'),
});

// Chat, memory and day plan

export const ChatReply = z.object({
  reply: text,
  groupId: nullable(ulid),
  confirmationId: nullable(ulid),
  confirmationKind: z.enum(V.ConfirmationKind).nullable().default(null),
});

export const MemoryFacts = z.object({
  items: z.array(z.object({ id: ulid, fact: text, category: z.enum(V.FactCategory), createdAt: dateTime })),
});

export const ChatMessages = z.object({
  items: z.array(z.object({ id: ulid, role: z.enum(V.ChatRole), text, createdAt: dateTime })),
});

export const PlanBlock = z.object({
  taskId: ulid,
  title: text,
  estimateMin: integer.nullable(),
  startAt: nullable(dateTime),
});
export const DayPlan = z.object({ energy: z.enum(V.EnergyLevel), blocks: z.array(PlanBlock) });
export const ApplyDayPlanResult = z.object({ tasks: z.array(Task), groupId: text });

// Check-in

export const Checkin = z.object({
  mood: integer.min(1).max(5).nullable(),
  energy: integer.min(1).max(5).nullable(),
  at: nullable(dateTime),
});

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
