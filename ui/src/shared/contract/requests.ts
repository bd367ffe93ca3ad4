// Request bodies the server accepts, and the queries it reads. Bodies are closed: an unlisted
// field makes the request invalid. Queries are open.
import { z } from 'zod';
import {
  dateTimeFormat,
  emailFormat,
  inputDateTimeFormat as inputDateTime,
  integer,
  passwordFormat,
  phoneFormat,
  queryInteger,
  trimmedText,
  ulidFormat as ulid,
} from './scalars';
import * as V from './vocabularies';

const text = z.string();

/** True when at least one field is present; null counts, since it clears a field. */
function hasAnyField(body: object): boolean {
  return Object.values(body).some((v) => v !== undefined);
}

// Whole-record rules run only once every field has passed.
const afterFields = { when: (payload: { issues: readonly unknown[] }) => payload.issues.length === 0 };

// Account and sign-in

export const SignUpRequest = z.strictObject({
  email: emailFormat,
  password: passwordFormat,
  name: trimmedText(1, 80).optional(),
  locale: z.enum(V.Locale).default('he'),
  deviceName: trimmedText(1, 60),
  deviceKind: z.enum(V.SignInDeviceKind),
});

export const SignInRequest = z.strictObject({
  email: emailFormat,
  password: text.min(1).max(200),
  deviceName: trimmedText(1, 60),
  deviceKind: z.enum(V.SignInDeviceKind),
});

export const UpdateMeRequest = z.strictObject({
  name: trimmedText(1, 80).nullable().optional(),
  locale: z.enum(V.Locale).optional(),
});

export const ForgotPasswordRequest = z.strictObject({ email: emailFormat });
export const ResetPasswordRequest = z.strictObject({
  email: emailFormat,
  code: trimmedText(6, 20),
  password: passwordFormat,
});
export const DeleteAccountRequest = z.strictObject({ password: text.min(1).max(200) });

// Tasks and breakdowns

/** The longest task title the server takes. */
export const taskTitleMax = 300;

const taskFieldShape = {
  title: text.min(1).max(taskTitleMax),
  notes: text,
  status: z.enum(V.TaskStatus),
  area: z.enum(V.Area),
  priority: integer.min(1).max(3),
  energy: z.enum(V.EnergyLevel),
  estimateMin: integer.positive(),
  activationCost: z.enum(V.ActivationCost),
  dueAt: inputDateTime,
  scheduledAt: inputDateTime,
  parentId: ulid,
  projectId: ulid,
  rrule: text.max(200),
};

export const TaskFields = z.strictObject(taskFieldShape);

export const CreateTaskRequest = z.strictObject({
  ...taskFieldShape,
  notes: taskFieldShape.notes.optional(),
  status: taskFieldShape.status.default('todo'),
  area: taskFieldShape.area.default('personal'),
  priority: taskFieldShape.priority.default(2),
  energy: taskFieldShape.energy.default('medium'),
  estimateMin: taskFieldShape.estimateMin.optional(),
  activationCost: taskFieldShape.activationCost.optional(),
  dueAt: taskFieldShape.dueAt.optional(),
  scheduledAt: taskFieldShape.scheduledAt.optional(),
  parentId: taskFieldShape.parentId.optional(),
  projectId: taskFieldShape.projectId.optional(),
  rrule: taskFieldShape.rrule.optional(),
});

// null clears the fields that may be empty; the others cannot be null.
export const UpdateTaskRequest = TaskFields.partial().extend({
  notes: taskFieldShape.notes.nullable().optional(),
  estimateMin: taskFieldShape.estimateMin.nullable().optional(),
  activationCost: taskFieldShape.activationCost.nullable().optional(),
  dueAt: taskFieldShape.dueAt.nullable().optional(),
  scheduledAt: taskFieldShape.scheduledAt.nullable().optional(),
});

export const BreakdownStepsRequest = z.strictObject({
  steps: z
    .array(
      z.strictObject({
        title: trimmedText(1, 200),
        estimateMin: integer.positive().max(600).nullable().optional(),
      }),
    )
    .min(2)
    .max(8)
    .optional(),
});

export const DecideRequest = z.strictObject({ accept: z.boolean() });

export const ListTasksQuery = z.object({
  limit: queryInteger(1, 200, 50),
  cursor: text.optional(),
  status: z.enum(V.TaskStatus).optional(),
  area: z.enum(V.Area).optional(),
  projectId: ulid.optional(),
});

export const PageQuery = z.object({ limit: queryInteger(1, 200, 50), cursor: text.optional() });

// Calendar events

const eventFieldShape = {
  title: text.min(1).max(300),
  startsAt: inputDateTime,
  endsAt: inputDateTime,
  allDay: z.boolean(),
  location: text.max(300),
  prepMinutes: integer.min(0).max(1440),
  importance: z.enum(V.Level),
  notes: text,
};
export const EventFields = z.strictObject(eventFieldShape);
export const CreateEvent = EventFields.partial().required({ title: true, startsAt: true });
export const UpdateEvent = EventFields.partial().extend({
  location: eventFieldShape.location.nullable().optional(),
  notes: eventFieldShape.notes.nullable().optional(),
});
export const ListEvents = z.object({ from: inputDateTime, to: inputDateTime });

// Notes

const noteFieldShape = {
  title: text.min(1).max(300),
  body: text.min(1).max(100000),
  tags: z.array(text.min(1).max(50)).max(20),
  projectId: ulid,
  taskId: ulid,
  private: z.boolean(),
};
export const NoteFields = z.strictObject(noteFieldShape);
export const UpdateNoteRequest = NoteFields.partial().extend({ archived: z.boolean().optional() });
export const CreateNote = NoteFields.partial().extend({
  body: noteFieldShape.body,
  tags: noteFieldShape.tags.default([]),
  private: noteFieldShape.private.default(false),
});

// Devices, quiet time and settings

export const HeartbeatRequest = z.strictObject({ lastInputAt: dateTimeFormat.optional() });
export const QuietRequest = z.strictObject({ minutes: integer.min(0).max(720) });

export const UpdateSettingsRequest = z
  .strictObject({
    importantExpireAfterMin: integer.min(5).max(720).optional(),
    criticalExpireAfterMin: integer.min(5).max(720).optional(),
    callFromLevel: z.enum(V.CallFromLevel).optional(),
    callAfterMin: integer.min(5).max(120).optional(),
    snoozeShortMin: integer.min(5).max(120).optional(),
    escalationPhone: phoneFormat.nullable().optional(),
  })
  .refine(hasAnyField, { message: 'Nothing to update', ...afterFields });

// Capture

/** The longest capture text the server takes, counted after trimming. */
export const captureTextMax = 10000;

export const CaptureRequest = z.strictObject({
  text: trimmedText(1, captureTextMax),
  channel: z.enum(V.CaptureChannel),
});

// Reminders and undo

export const CreateReminder = z.strictObject({
  targetType: z.enum(V.ReminderTargetType),
  targetId: ulid.optional(),
  message: trimmedText(1, 500).optional(),
  level: z.enum(V.Level).default('normal'),
  call: z.enum(V.CallMode).default('auto'),
  fireAt: inputDateTime,
});

export const UpdateReminderRequest = z
  .strictObject({
    level: z.enum(V.Level).optional(),
    call: z.enum(V.CallMode).optional(),
    fireAt: inputDateTime.optional(),
  })
  .refine(hasAnyField, { message: 'Nothing to update', ...afterFields });

const snoozeMinutes = integer.min(1).max(10080);

export const AckRequest = z.strictObject({
  action: z.enum(V.AckAction),
  preset: z.enum(V.SnoozePreset).optional(),
  minutes: snoozeMinutes.optional(),
});

export const ReminderListQuery = z.object({ state: z.enum(V.ReminderListState).default('open') });

export const UndoRequest = z.strictObject({ groupId: ulid.optional() });

// Focus

export const StartFocusRequest = z.strictObject({
  taskId: ulid.optional(),
  minutes: integer.min(1).max(240).optional(),
});
export const EndFocusRequest = z.strictObject({ outcome: z.enum(V.FocusOutcome) });

// Now and next, agenda

export const NowActionRequest = z.strictObject({
  action: z.enum(V.NowActionKind),
  preset: z.enum(V.SnoozePreset).optional(),
  minutes: snoozeMinutes.optional(),
});

export const AgendaQuery = z.object({ from: inputDateTime, to: inputDateTime });

export const SnoozeRequest = z.strictObject({
  preset: z.enum(V.SnoozePreset).optional(),
  minutes: snoozeMinutes.optional(),
});

// Chat, memory and day plan

/** The longest chat message the server takes, counted after trimming. */
export const chatTextMax = 4000;

export const ChatRequest = z.strictObject({ text: trimmedText(1, chatTextMax) });
export const ChatMessagesQuery = z.object({ limit: queryInteger(1, 200, 50) });

export const DayPlanRequest = z.strictObject({ taskIds: z.array(ulid).min(1).max(20).optional() });
export const ApplyDayPlanRequest = z.strictObject({
  blocks: z
    .array(z.strictObject({ taskId: ulid, startAt: inputDateTime }))
    .min(1)
    .max(20),
});

// Check-in

export const CheckinRequest = z
  .strictObject({
    mood: integer.min(1).max(5).optional(),
    energy: integer.min(1).max(5).optional(),
  })
  .refine((b) => b.mood !== undefined || b.energy !== undefined, { message: 'mood or energy', ...afterFields });

// What callers build (defaults may be left out) and what a check gives back.
export type SignUpRequest = z.input<typeof SignUpRequest>;
export type SignInRequest = z.input<typeof SignInRequest>;
export type UpdateMeRequest = z.input<typeof UpdateMeRequest>;
export type ForgotPasswordRequest = z.input<typeof ForgotPasswordRequest>;
export type ResetPasswordRequest = z.input<typeof ResetPasswordRequest>;
export type DeleteAccountRequest = z.input<typeof DeleteAccountRequest>;
export type TaskFields = z.input<typeof TaskFields>;
export type CreateTaskRequest = z.input<typeof CreateTaskRequest>;
export type UpdateTaskRequest = z.input<typeof UpdateTaskRequest>;
export type BreakdownStepsRequest = z.input<typeof BreakdownStepsRequest>;
export type BreakdownStep = NonNullable<BreakdownStepsRequest['steps']>[number];
export type DecideRequest = z.input<typeof DecideRequest>;
export type ListTasksQuery = z.input<typeof ListTasksQuery>;
export type PageQuery = z.input<typeof PageQuery>;
export type EventFields = z.input<typeof EventFields>;
export type CreateEvent = z.input<typeof CreateEvent>;
export type UpdateEvent = z.input<typeof UpdateEvent>;
export type ListEvents = z.input<typeof ListEvents>;
export type NoteFields = z.input<typeof NoteFields>;
export type UpdateNoteRequest = z.input<typeof UpdateNoteRequest>;
export type CreateNote = z.input<typeof CreateNote>;
export type HeartbeatRequest = z.input<typeof HeartbeatRequest>;
export type QuietRequest = z.input<typeof QuietRequest>;
export type UpdateSettingsRequest = z.input<typeof UpdateSettingsRequest>;
export type CaptureRequest = z.input<typeof CaptureRequest>;
export type CreateReminder = z.input<typeof CreateReminder>;
export type UpdateReminderRequest = z.input<typeof UpdateReminderRequest>;
export type AckRequest = z.input<typeof AckRequest>;
export type ReminderListQuery = z.input<typeof ReminderListQuery>;
export type UndoRequest = z.input<typeof UndoRequest>;
export type StartFocusRequest = z.input<typeof StartFocusRequest>;
export type EndFocusRequest = z.input<typeof EndFocusRequest>;
export type NowActionRequest = z.input<typeof NowActionRequest>;
export type AgendaQuery = z.input<typeof AgendaQuery>;
export type SnoozeRequest = z.input<typeof SnoozeRequest>;
export type ChatRequest = z.input<typeof ChatRequest>;
export type ChatMessagesQuery = z.input<typeof ChatMessagesQuery>;
export type DayPlanRequest = z.input<typeof DayPlanRequest>;
export type ApplyDayPlanRequest = z.input<typeof ApplyDayPlanRequest>;
export type CheckinRequest = z.input<typeof CheckinRequest>;
