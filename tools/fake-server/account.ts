// One account's data, held as the contract's own records.
import type {
  BreakdownProposal,
  CalendarEvent,
  CalendarStatus,
  CaptureResponse,
  Checkin,
  Device,
  FocusSession,
  Note,
  Reminder,
  Task,
  User,
  UserSettings,
} from '../../ui/src/shared/contract';
import { ulid } from './ids';

export const iso = (ms: number) => new Date(ms).toISOString();

/** The collections whose changes can be undone. */
export type Tracked = { tasks: Task; notes: Note; reminders: Reminder };
export type TrackedKind = keyof Tracked;
export type Change = { kind: TrackedKind; id: string; before: Tracked[TrackedKind] | null };
export type UndoGroup = { groupId: string; changes: Change[] };

export type ChatMessage = { id: string; role: 'user' | 'assistant'; text: string; createdAt: string };
export type MemoryFact = { id: string; fact: string; category: 'preference' | 'routine' | 'health' | 'people' | 'work' | 'other'; createdAt: string };
export type Confirmation = { id: string; kind: 'delete' | 'remember' | 'forget'; fact: string };

export type Account = {
  user: User;
  passwordHash: string;
  devices: Map<string, Device>;
  tasks: Map<string, Task>;
  notes: Map<string, Note>;
  reminders: Map<string, Reminder>;
  events: CalendarEvent[];
  focus: { session: FocusSession | null; awaitingOutcome: boolean };
  settings: UserSettings;
  checkin: Checkin;
  chat: ChatMessage[];
  facts: Map<string, MemoryFact>;
  confirmations: Map<string, Confirmation>;
  proposals: Map<string, BreakdownProposal>;
  captures: Map<string, CaptureResponse>;
  undo: UndoGroup[];
  quietUntil: string | null;
  /** The linked chat, and the link code waiting for the bot (issued at `pendingSince`). */
  telegram: { linked: boolean; linkedAt: string | null; chatName: string | null; pendingCode: string | null; pendingSince: number | null };
  calendar: CalendarStatus;
  resetCode: string | null;
};

export function newAccount(user: User, passwordHash: string, now: number): Account {
  return {
    user,
    passwordHash,
    devices: new Map(),
    tasks: new Map(),
    notes: new Map(),
    reminders: new Map(),
    events: [],
    focus: { session: null, awaitingOutcome: false },
    settings: defaultSettings(user.locale, now),
    checkin: { mood: null, energy: null, at: null },
    chat: [],
    facts: new Map(),
    confirmations: new Map(),
    proposals: new Map(),
    captures: new Map(),
    undo: [],
    quietUntil: null,
    telegram: { linked: false, linkedAt: null, chatName: null, pendingCode: null, pendingSince: null },
    calendar: { configured: true, connected: false, lastSyncAt: null, lastError: null },
    resetCode: null,
  };
}

function defaultSettings(locale: string, now: number): UserSettings {
  return {
    timezone: 'Asia/Jerusalem',
    locale,
    quietHoursStart: '22:00',
    quietHoursEnd: '07:00',
    morningCheckinAt: '08:30',
    eveningCheckinAt: '21:00',
    weeklyReviewDay: 0,
    weeklyReviewAt: '18:00',
    proactiveBudgetPerDay: 3,
    importantExpireAfterMin: 60,
    criticalExpireAfterMin: 30,
    callFromLevel: 'critical',
    callAfterMin: 10,
    snoozeShortMin: 15,
    escalationPhone: null,
    jobDailyGoal: 0,
    projectNudgeAfterDays: 7,
    hyperfocusBreakAfterMin: 90,
    preferences: {},
    updatedAt: iso(now),
  };
}

export function makeTask(now: number, fields: Partial<Task> & { title: string }): Task {
  return {
    id: ulid(now),
    notes: null,
    status: 'todo',
    area: 'personal',
    priority: 2,
    energy: 'medium',
    estimateMin: null,
    activationCost: null,
    dueAt: null,
    scheduledAt: null,
    snoozedUntil: null,
    parentId: null,
    projectId: null,
    rrule: null,
    snoozeCount: 0,
    completedAt: null,
    createdAt: iso(now),
    updatedAt: iso(now),
    ...fields,
  };
}

export function makeNote(now: number, fields: Partial<Note> & { body: string }): Note {
  return {
    id: ulid(now),
    title: null,
    tags: [],
    source: 'manual',
    projectId: null,
    taskId: null,
    private: false,
    archived: false,
    createdAt: iso(now),
    updatedAt: iso(now),
    ...fields,
  };
}

export function makeReminder(now: number, fields: Partial<Reminder> & { message: string; fireAt: string }): Reminder {
  return {
    id: ulid(now),
    targetType: 'free',
    targetId: null,
    level: 'normal',
    call: 'auto',
    state: 'pending',
    step: 0,
    nextStepAt: null,
    ackedAt: null,
    ackAction: null,
    createdAt: iso(now),
    ...fields,
  };
}

export function makeEvent(now: number, fields: Partial<CalendarEvent> & { title: string; startsAt: string; endsAt: string }): CalendarEvent {
  return {
    id: ulid(now),
    allDay: false,
    location: null,
    prepMinutes: 0,
    importance: 'normal',
    source: 'local',
    notes: null,
    createdAt: iso(now),
    updatedAt: iso(now),
    ...fields,
  };
}

/** Open reminders are those that have not ended yet. */
export function isOpen(reminder: Reminder): boolean {
  return reminder.state === 'pending' || reminder.state === 'sent' || reminder.state === 'escalating';
}

/** Records a change before it is made, so that the group can be undone. */
export function recordChange(group: UndoGroup, kind: TrackedKind, id: string, before: Tracked[TrackedKind] | undefined): void {
  group.changes.push({ kind, id, before: before ? structuredClone(before) : null });
}

export function newGroup(account: Account, now: number): UndoGroup {
  const group: UndoGroup = { groupId: ulid(now), changes: [] };
  account.undo.push(group);
  return group;
}

/** Reverts a group's changes, latest first; gives what was reverted. */
export function revertGroup(account: Account, group: UndoGroup) {
  const reverted: { action: string; entityType: string; entityId: string }[] = [];
  for (const change of [...group.changes].reverse()) {
    const collection = account[change.kind] as Map<string, Tracked[TrackedKind]>;
    if (change.before === null) {
      collection.delete(change.id);
      reverted.push({ action: 'delete', entityType: entityType(change.kind), entityId: change.id });
    } else {
      collection.set(change.id, change.before);
      reverted.push({ action: 'restore', entityType: entityType(change.kind), entityId: change.id });
    }
  }
  account.undo = account.undo.filter((g) => g !== group);
  return reverted;
}

export function entityType(kind: TrackedKind): string {
  return kind === 'tasks' ? 'task' : kind === 'notes' ? 'note' : 'reminder';
}
