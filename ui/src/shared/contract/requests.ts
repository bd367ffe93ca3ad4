// Request bodies the server accepts, and the queries it reads. Bodies are closed: an unlisted
// field makes the request invalid. Queries are open.
import { captureTextMax, chatTextMax, snoozeMinutesMax, taskTitleMax } from './limits';
import {
  dateTimeFormat,
  emailFormat,
  inputDateTimeFormat as inputDateTime,
  integer,
  integerIn,
  passwordFormat,
  phoneFormat,
  queryInteger,
  trimmedText,
  ulidFormat as ulid,
} from './scalars';
import * as V from './vocabularies';
import { lazyRecord, once, z } from './zod';

export { captureTextMax, chatTextMax, snoozeMinutesMax, taskTitleMax } from './limits';

const text = z.string();

/** True when at least one field is present; null counts, since it clears a field. */
function hasAnyField(body: object): boolean {
  return Object.values(body).some((v) => v !== undefined);
}

// Whole-record rules run only once every field has passed.
const afterFields = { when: (payload: { issues: readonly unknown[] }) => payload.issues.length === 0 };

// Account and sign-in

export const SignUpRequest = lazyRecord(() =>
  z.strictObject({
    email: emailFormat,
    password: passwordFormat,
    name: z.optional(trimmedText(1, 80)),
    locale: z._default(z.enum(V.Locale), 'he'),
    deviceName: trimmedText(1, 60),
    deviceKind: z.enum(V.SignInDeviceKind),
  }),
);

export const SignInRequest = lazyRecord(() =>
  z.strictObject({
    email: emailFormat,
    password: text.check(z.minLength(1), z.maxLength(200)),
    deviceName: trimmedText(1, 60),
    deviceKind: z.enum(V.SignInDeviceKind),
  }),
);

export const UpdateMeRequest = lazyRecord(() =>
  z.strictObject({
    name: z.nullish(trimmedText(1, 80)),
    locale: z.optional(z.enum(V.Locale)),
  }),
);

export const ForgotPasswordRequest = lazyRecord(() => z.strictObject({ email: emailFormat }));
export const ResetPasswordRequest = lazyRecord(() =>
  z.strictObject({
    email: emailFormat,
    code: trimmedText(6, 20),
    password: passwordFormat,
  }),
);
export const DeleteAccountRequest = lazyRecord(() => z.strictObject({ password: text.check(z.minLength(1), z.maxLength(200)) }));

// Tasks and breakdowns

const taskFieldShape = once(() => ({
  title: text.check(z.minLength(1), z.maxLength(taskTitleMax)),
  notes: text,
  status: z.enum(V.TaskStatus),
  area: z.enum(V.Area),
  priority: integerIn(1, 3),
  energy: z.enum(V.EnergyLevel),
  estimateMin: integer.check(z.positive()),
  activationCost: z.enum(V.ActivationCost),
  dueAt: inputDateTime,
  scheduledAt: inputDateTime,
  parentId: ulid,
  projectId: ulid,
  rrule: text.check(z.maxLength(200)),
}));

export const TaskFields = lazyRecord(() => z.strictObject(taskFieldShape()));

export const CreateTaskRequest = lazyRecord(() =>
  z.strictObject({
    ...taskFieldShape(),
    notes: z.optional(taskFieldShape().notes),
    status: z._default(taskFieldShape().status, 'todo'),
    area: z._default(taskFieldShape().area, 'personal'),
    priority: z._default(taskFieldShape().priority, 2),
    energy: z._default(taskFieldShape().energy, 'medium'),
    estimateMin: z.optional(taskFieldShape().estimateMin),
    activationCost: z.optional(taskFieldShape().activationCost),
    dueAt: z.optional(taskFieldShape().dueAt),
    scheduledAt: z.optional(taskFieldShape().scheduledAt),
    parentId: z.optional(taskFieldShape().parentId),
    projectId: z.optional(taskFieldShape().projectId),
    rrule: z.optional(taskFieldShape().rrule),
  }),
);

// null clears the fields that may be empty; the others cannot be null.
export const UpdateTaskRequest = lazyRecord(() =>
  z.extend(z.partial(z.strictObject(taskFieldShape())), {
    notes: z.nullish(taskFieldShape().notes),
    estimateMin: z.nullish(taskFieldShape().estimateMin),
    activationCost: z.nullish(taskFieldShape().activationCost),
    dueAt: z.nullish(taskFieldShape().dueAt),
    scheduledAt: z.nullish(taskFieldShape().scheduledAt),
  }),
);

export const BreakdownStepsRequest = lazyRecord(() =>
  z.strictObject({
    steps: z.optional(
      z
        .array(
          z.strictObject({
            title: trimmedText(1, 200),
            estimateMin: z.nullish(integer.check(z.positive(), z.maximum(600))),
          }),
        )
        .check(z.minLength(2), z.maxLength(8)),
    ),
  }),
);

export const DecideRequest = lazyRecord(() => z.strictObject({ accept: z.boolean() }));

export const ListTasksQuery = lazyRecord(() =>
  z.object({
    limit: queryInteger(1, 200, 50),
    cursor: z.optional(text),
    status: z.optional(z.enum(V.TaskStatus)),
    area: z.optional(z.enum(V.Area)),
    projectId: z.optional(ulid),
  }),
);

export const PageQuery = lazyRecord(() => z.object({ limit: queryInteger(1, 200, 50), cursor: z.optional(text) }));

// Calendar events

const eventFieldShape = once(() => ({
  title: text.check(z.minLength(1), z.maxLength(300)),
  startsAt: inputDateTime,
  endsAt: inputDateTime,
  allDay: z.boolean(),
  location: text.check(z.maxLength(300)),
  prepMinutes: integerIn(0, 1440),
  importance: z.enum(V.Level),
  notes: text,
}));
export const EventFields = lazyRecord(() => z.strictObject(eventFieldShape()));
export const CreateEvent = lazyRecord(() =>
  z.required(z.partial(z.strictObject(eventFieldShape())), { title: true, startsAt: true }),
);
export const UpdateEvent = lazyRecord(() =>
  z.extend(z.partial(z.strictObject(eventFieldShape())), {
    location: z.nullish(eventFieldShape().location),
    notes: z.nullish(eventFieldShape().notes),
  }),
);
export const ListEvents = lazyRecord(() => z.object({ from: inputDateTime, to: inputDateTime }));

// Notes

const noteFieldShape = once(() => ({
  title: text.check(z.minLength(1), z.maxLength(300)),
  body: text.check(z.minLength(1), z.maxLength(100000)),
  tags: z.array(text.check(z.minLength(1), z.maxLength(50))).check(z.maxLength(20)),
  projectId: ulid,
  taskId: ulid,
  private: z.boolean(),
}));
export const NoteFields = lazyRecord(() => z.strictObject(noteFieldShape()));
export const UpdateNoteRequest = lazyRecord(() =>
  z.extend(z.partial(z.strictObject(noteFieldShape())), { archived: z.optional(z.boolean()) }),
);
export const CreateNote = lazyRecord(() =>
  z.extend(z.partial(z.strictObject(noteFieldShape())), {
    body: noteFieldShape().body,
    tags: z._default(noteFieldShape().tags, []),
    private: z._default(noteFieldShape().private, false),
  }),
);

// Devices, quiet time and settings

export const HeartbeatRequest = lazyRecord(() => z.strictObject({ lastInputAt: z.optional(dateTimeFormat) }));
export const QuietRequest = lazyRecord(() => z.strictObject({ minutes: integerIn(0, 720) }));

export const UpdateSettingsRequest = lazyRecord(() =>
  z
    .strictObject({
      importantExpireAfterMin: z.optional(integerIn(5, 720)),
      criticalExpireAfterMin: z.optional(integerIn(5, 720)),
      callFromLevel: z.optional(z.enum(V.CallFromLevel)),
      callAfterMin: z.optional(integerIn(5, 120)),
      snoozeShortMin: z.optional(integerIn(5, 120)),
      escalationPhone: z.nullish(phoneFormat),
    })
    .check(z.refine(hasAnyField, { message: 'Nothing to update', ...afterFields })),
);

// Capture

export const CaptureRequest = lazyRecord(() =>
  z.strictObject({
    text: trimmedText(1, captureTextMax),
    channel: z.enum(V.CaptureChannel),
  }),
);

// Reminders and undo

export const CreateReminder = lazyRecord(() =>
  z.strictObject({
    targetType: z.enum(V.ReminderTargetType),
    targetId: z.optional(ulid),
    message: z.optional(trimmedText(1, 500)),
    level: z._default(z.enum(V.Level), 'normal'),
    call: z._default(z.enum(V.CallMode), 'auto'),
    fireAt: inputDateTime,
  }),
);

export const UpdateReminderRequest = lazyRecord(() =>
  z
    .strictObject({
      level: z.optional(z.enum(V.Level)),
      call: z.optional(z.enum(V.CallMode)),
      fireAt: z.optional(inputDateTime),
    })
    .check(z.refine(hasAnyField, { message: 'Nothing to update', ...afterFields })),
);

const snoozeMinutes = integerIn(1, snoozeMinutesMax);

export const AckRequest = lazyRecord(() =>
  z.strictObject({
    action: z.enum(V.AckAction),
    preset: z.optional(z.enum(V.SnoozePreset)),
    minutes: z.optional(snoozeMinutes),
  }),
);

export const ReminderListQuery = lazyRecord(() => z.object({ state: z._default(z.enum(V.ReminderListState), 'open') }));

export const UndoRequest = lazyRecord(() => z.strictObject({ groupId: z.optional(ulid) }));

// Focus

export const StartFocusRequest = lazyRecord(() =>
  z.strictObject({
    taskId: z.optional(ulid),
    minutes: z.optional(integerIn(1, 240)),
  }),
);
export const EndFocusRequest = lazyRecord(() => z.strictObject({ outcome: z.enum(V.FocusOutcome) }));

// Now and next, agenda

export const NowActionRequest = lazyRecord(() =>
  z.strictObject({
    action: z.enum(V.NowActionKind),
    preset: z.optional(z.enum(V.SnoozePreset)),
    minutes: z.optional(snoozeMinutes),
  }),
);

export const AgendaQuery = lazyRecord(() => z.object({ from: inputDateTime, to: inputDateTime }));

export const SnoozeRequest = lazyRecord(() =>
  z.strictObject({
    preset: z.optional(z.enum(V.SnoozePreset)),
    minutes: z.optional(snoozeMinutes),
  }),
);

// Chat, memory and day plan

export const ChatRequest = lazyRecord(() => z.strictObject({ text: trimmedText(1, chatTextMax) }));
export const ChatMessagesQuery = lazyRecord(() => z.object({ limit: queryInteger(1, 200, 50) }));

export const DayPlanRequest = lazyRecord(() =>
  z.strictObject({ taskIds: z.optional(z.array(ulid).check(z.minLength(1), z.maxLength(20))) }),
);
export const ApplyDayPlanRequest = lazyRecord(() =>
  z.strictObject({
    blocks: z.array(z.strictObject({ taskId: ulid, startAt: inputDateTime })).check(z.minLength(1), z.maxLength(20)),
  }),
);

// Check-in

export const CheckinRequest = lazyRecord(() =>
  z
    .strictObject({
      mood: z.optional(integerIn(1, 5)),
      energy: z.optional(integerIn(1, 5)),
    })
    .check(z.refine((b) => b.mood !== undefined || b.energy !== undefined, { message: 'mood or energy', ...afterFields })),
);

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
