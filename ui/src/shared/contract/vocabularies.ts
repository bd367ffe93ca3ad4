// The server's vocabularies, each an ordered list: wherever the interface offers a choice among
// the values, it lists them in this order.

export const CaptureChannel = ['telegram', 'desktop', 'mobile', 'api', 'import'] as const;
export const TaskStatus = ['inbox', 'todo', 'doing', 'done', 'snoozed', 'dropped'] as const;
export const Area = ['job', 'project', 'personal', 'leisure', 'admin', 'health', 'social'] as const;
export const EnergyLevel = ['low', 'medium', 'high'] as const;
export const ActivationCost = ['low', 'medium', 'high'] as const;
export const Level = ['normal', 'important', 'critical'] as const;
export const ReminderTargetType = ['task', 'event', 'free'] as const;
export const ReminderState = ['pending', 'sent', 'escalating', 'acked', 'expired', 'cancelled'] as const;
export const CallMode = ['auto', 'always', 'never'] as const;
export const CallFromLevel = ['critical', 'important', 'off'] as const;
export const AckAction = ['done', 'snooze', 'on_my_way', 'cancel'] as const;
export const SnoozePreset = ['short', '15m', '1h', 'tonight', 'tomorrow'] as const;
export const NoteSource = ['capture', 'import_keep', 'import_apple', 'import_whatsapp', 'import_file', 'manual'] as const;
export const FocusOutcome = ['done', 'continue', 'break', 'interrupted'] as const;
export const FactCategory = ['preference', 'routine', 'health', 'people', 'work', 'other'] as const;
export const Locale = ['he', 'en'] as const;
export const AccountPlan = ['free', 'paid'] as const;
export const DeviceKind = ['desktop', 'telegram', 'ios'] as const;

export type CaptureChannel = (typeof CaptureChannel)[number];
export type TaskStatus = (typeof TaskStatus)[number];
export type Area = (typeof Area)[number];
export type EnergyLevel = (typeof EnergyLevel)[number];
export type ActivationCost = (typeof ActivationCost)[number];
export type Level = (typeof Level)[number];
export type ReminderTargetType = (typeof ReminderTargetType)[number];
export type ReminderState = (typeof ReminderState)[number];
export type CallMode = (typeof CallMode)[number];
export type CallFromLevel = (typeof CallFromLevel)[number];
export type AckAction = (typeof AckAction)[number];
export type SnoozePreset = (typeof SnoozePreset)[number];
export type NoteSource = (typeof NoteSource)[number];
export type FocusOutcome = (typeof FocusOutcome)[number];
export type FactCategory = (typeof FactCategory)[number];
export type Locale = (typeof Locale)[number];
export type AccountPlan = (typeof AccountPlan)[number];
export type DeviceKind = (typeof DeviceKind)[number];

/** The eighteen shared vocabularies by name. */
export const domainEnums = {
  CaptureChannel,
  TaskStatus,
  Area,
  EnergyLevel,
  ActivationCost,
  Level,
  ReminderTargetType,
  ReminderState,
  CallMode,
  CallFromLevel,
  AckAction,
  SnoozePreset,
  NoteSource,
  FocusOutcome,
  FactCategory,
  Locale,
  AccountPlan,
  DeviceKind,
} as const;

// Vocabularies that belong to a single record.
export const SignInDeviceKind = ['desktop', 'ios'] as const;
export const CreatedRefType = ['task', 'note', 'event', 'reminder', 'job_application', 'person_contact', 'activity'] as const;
export const CaptureStatus = ['processed', 'pending', 'inbox'] as const;
export const NowItemKind = ['task', 'event', 'block'] as const;
export const Mode = ['normal', 'approaching', 'focus', 'important', 'critical', 'offline'] as const;
export const NowActionKind = ['done', 'snooze', 'skip', 'start_focus', 'stop_focus'] as const;
export const EntityOp = ['create', 'update', 'delete'] as const;
export const NoticeLevel = ['info', 'warning'] as const;
export const AgendaKind = ['event', 'task', 'reminder'] as const;
export const AgendaTiming = ['starts', 'scheduled', 'due', 'fires'] as const;
export const CalendarError = ['auth', 'failed'] as const;
export const ConfirmationKind = ['delete', 'remember', 'forget'] as const;
export const ChatRole = ['user', 'assistant'] as const;
export const ReminderListState = ['open', 'all'] as const;
export const EventSource = ['local', 'google'] as const;
export const ServiceState = ['operational', 'degraded', 'down'] as const;
export const ServiceComponent = ['api', 'database', 'scheduler', 'telegram', 'ai', 'calendar', 'calls', 'email'] as const;
export const ComponentState = ['operational', 'degraded', 'down', 'not_configured'] as const;
/** What a resolved reminder ended with: an acknowledgement, or the state it reached. */
export const ResolvedAction = [...AckAction, ...ReminderState] as const;

export type CreatedRefType = (typeof CreatedRefType)[number];
export type CaptureStatus = (typeof CaptureStatus)[number];
export type NowItemKind = (typeof NowItemKind)[number];
export type Mode = (typeof Mode)[number];
export type NowActionKind = (typeof NowActionKind)[number];
export type EntityOp = (typeof EntityOp)[number];
export type NoticeLevel = (typeof NoticeLevel)[number];
export type AgendaKind = (typeof AgendaKind)[number];
export type AgendaTiming = (typeof AgendaTiming)[number];
export type CalendarError = (typeof CalendarError)[number];
export type ConfirmationKind = (typeof ConfirmationKind)[number];
export type ChatRole = (typeof ChatRole)[number];
export type ReminderListState = (typeof ReminderListState)[number];
export type ResolvedAction = (typeof ResolvedAction)[number];

/** Focus lengths the interface offers, in minutes. */
export const focusPresets = [15, 25, 45] as const;
