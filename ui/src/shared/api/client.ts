// The REST client of a page: one object per server origin and device token, one method per
// server operation, all through the one request routine.
import type { Schema } from '../contract/check';
import * as R from '../contract/records';
import type {
  AckRequest,
  ApplyDayPlanRequest,
  BreakdownStep,
  CheckinRequest,
  CreateTaskRequest,
  NowActionRequest,
  ResetPasswordRequest,
  SignInRequest,
  SignUpRequest,
  SnoozeRequest,
  StartFocusRequest,
  UpdateMeRequest,
  UpdateNoteRequest,
  UpdateReminderRequest,
  UpdateSettingsRequest,
  UpdateTaskRequest,
} from '../contract/requests';
import type { FocusOutcome, ReminderListState, TaskStatus } from '../contract/vocabularies';
import type { FetchFn } from './fetchTypes';
import { allPages } from './pages';
import { formQuery, pathParam as p } from './query';
import { sendRequest, type Answer, type RequestOptions, type RequestTarget } from './request';

/** Time limit of the operations that wait for the assistant. */
export const SLOW_CALL_MS = 150000;
/** Page size the list operations ask for. */
export const LIST_PAGE_SIZE = 200;
export const DEFAULT_CHAT_MESSAGES = 50;

const slow = { timeoutMs: SLOW_CALL_MS };

export class ApiClient {
  readonly serverUrl: string;
  readonly token: string | null;
  private readonly target: RequestTarget;

  constructor(serverUrl: string, token: string | null, fetch: FetchFn) {
    this.serverUrl = serverUrl;
    this.token = token;
    this.target = { serverUrl, token, fetch };
  }

  request<S extends Schema | undefined = undefined>(
    method: string,
    path: string,
    options: RequestOptions<S> = {},
  ): Promise<Answer<S>> {
    return sendRequest(this.target, method, path, options);
  }

  // Account and sign-in

  signUp(request: SignUpRequest) {
    return this.request('POST', '/auth/sign-up', { body: request, answer: R.AuthResult });
  }
  signIn(request: SignInRequest) {
    return this.request('POST', '/auth/sign-in', { body: request, answer: R.AuthResult });
  }
  signOut() {
    return this.request('POST', '/auth/sign-out');
  }
  forgotPassword(email: string) {
    return this.request('POST', '/auth/forgot-password', { body: { email } });
  }
  resetPassword(request: ResetPasswordRequest) {
    return this.request('POST', '/auth/reset-password', { body: request });
  }
  me() {
    return this.request('GET', '/me', { answer: R.User });
  }
  updateMe(request: UpdateMeRequest) {
    return this.request('PATCH', '/me', { body: request, answer: R.User });
  }
  exportLink() {
    return this.request('POST', '/me/export-link', { answer: R.ExportLink });
  }
  deleteAccount(password: string) {
    return this.request('DELETE', '/me', { body: { password } });
  }
  resendVerification() {
    return this.request('POST', '/auth/resend-verification');
  }
  telegramLink() {
    return this.request('POST', '/telegram/link', { answer: R.TelegramLink });
  }
  telegramStatus() {
    return this.request('GET', '/telegram/status', { answer: R.TelegramStatus });
  }
  telegramUnlink() {
    return this.request('POST', '/telegram/unlink', { answer: R.TelegramStatus });
  }

  // Now and next, capture

  now() {
    return this.request('GET', '/now', { answer: R.NowNext });
  }
  nowAction(request: NowActionRequest) {
    return this.request('POST', '/now/actions', { body: request, answer: R.NowNext });
  }
  /** The key travels unchanged on every attempt, so a retry never captures twice. */
  capture(text: string, key: string) {
    return this.request('POST', '/capture', {
      body: { text, channel: 'desktop' },
      headers: { 'Idempotency-Key': key },
      answer: R.CaptureResponse,
    });
  }

  // Tasks, breakdowns, focus and the day plan

  stopRepeating(id: string) {
    return this.request('POST', `/tasks/${p(id)}/stop-repeating`, { answer: R.Task });
  }
  breakdown(id: string, steps?: BreakdownStep[] | null) {
    const body = steps ? { steps } : {};
    return this.request('POST', `/tasks/${p(id)}/breakdown`, { body, answer: R.BreakdownResult, ...slow });
  }
  breakdownProposal(id: string) {
    return this.request('POST', `/tasks/${p(id)}/breakdown/proposal`, { answer: R.BreakdownProposal, ...slow });
  }
  decideBreakdown(proposalId: string, accept: boolean) {
    return this.request('POST', `/breakdown-proposals/${p(proposalId)}`, {
      body: { accept },
      answer: R.BreakdownDecision,
    });
  }
  startFocus(request: StartFocusRequest) {
    return this.request('POST', '/focus', { body: request, answer: R.FocusSession });
  }
  focusCurrent() {
    return this.request('GET', '/focus/current', { answer: R.FocusCurrent });
  }
  dayPlan(taskIds?: string[] | null) {
    const body = taskIds ? { taskIds } : {};
    return this.request('POST', '/plan/day', { body, answer: R.DayPlan });
  }
  applyDayPlan(request: ApplyDayPlanRequest) {
    return this.request('POST', '/plan/day/apply', { body: request, answer: R.ApplyDayPlanResult });
  }
  quickCheckin() {
    return this.request('GET', '/checkins/now', { answer: R.Checkin });
  }
  saveQuickCheckin(request: CheckinRequest) {
    return this.request('POST', '/checkins/now', { body: request, answer: R.Checkin });
  }
  endFocus(sessionId: string, outcome: FocusOutcome) {
    return this.request('POST', `/focus/${p(sessionId)}/end`, { body: { outcome }, answer: R.EndFocusResult });
  }

  // Reminders, devices, quiet time and settings

  ack(id: string, request: AckRequest) {
    return this.request('POST', `/reminders/${p(id)}/ack`, { body: request, answer: R.Reminder });
  }
  heartbeat(lastInputAt?: string | null) {
    const body = lastInputAt ? { lastInputAt } : {};
    return this.request('POST', '/devices/heartbeat', { body });
  }
  quiet(minutes: number) {
    return this.request('POST', '/quiet', { body: { minutes }, answer: R.QuietState });
  }
  revokeDevice(id: string) {
    return this.request('DELETE', `/devices/${p(id)}`);
  }
  settings() {
    return this.request('GET', '/settings', { answer: R.UserSettings });
  }
  updateSettings(request: UpdateSettingsRequest) {
    return this.request('PATCH', '/settings', { body: request, answer: R.UserSettings });
  }

  // Calendar link

  calendarStatus() {
    return this.request('GET', '/integrations/google', { answer: R.CalendarStatus });
  }
  calendarConnect() {
    return this.request('POST', '/integrations/google/connect', { answer: R.CalendarConnect });
  }
  calendarSync() {
    return this.request('POST', '/integrations/google/sync', { answer: R.CalendarStatus });
  }
  calendarDisconnect() {
    return this.request('POST', '/integrations/google/disconnect', { answer: R.CalendarStatus });
  }

  // Chat, memory and undo

  chat(text: string) {
    return this.request('POST', '/chat', { body: { text }, answer: R.ChatReply, ...slow });
  }
  chatMessages(limit: number = DEFAULT_CHAT_MESSAGES) {
    return this.request('GET', `/chat/messages?limit=${limit}`, { answer: R.ChatMessages });
  }
  chatConfirm(confirmationId: string, accept: boolean) {
    return this.request('POST', `/ai/confirm/${p(confirmationId)}`, { body: { accept }, answer: R.ChatReply });
  }
  memoryFacts() {
    return this.request('GET', '/memory/facts', { answer: R.MemoryFacts });
  }
  forgetFact(id: string) {
    return this.request('DELETE', `/memory/facts/${p(id)}`);
  }
  undoGroup(groupId: string) {
    return this.request('POST', '/undo', { body: { groupId }, answer: R.UndoResult });
  }

  // Agenda, task and note lists

  agenda(from: string, to: string) {
    return this.request('GET', `/agenda${formQuery([['from', from], ['to', to]])}`, { answer: R.Agenda });
  }
  allTasks(status: TaskStatus) {
    return allPages((cursor) => {
      const query = formQuery([['status', status], ['limit', LIST_PAGE_SIZE], ['cursor', cursor || null]]);
      return this.request('GET', `/tasks${query}`, { answer: R.TaskPage });
    });
  }
  createTask(request: CreateTaskRequest) {
    return this.request('POST', '/tasks', { body: request, answer: R.Task });
  }
  updateTask(id: string, request: UpdateTaskRequest) {
    return this.request('PATCH', `/tasks/${p(id)}`, { body: request, answer: R.Task });
  }
  deleteTask(id: string) {
    return this.request('DELETE', `/tasks/${p(id)}`);
  }
  snoozeTask(id: string, request: SnoozeRequest) {
    return this.request('POST', `/tasks/${p(id)}/snooze`, { body: request, answer: R.Task });
  }
  taskToNote(id: string) {
    return this.request('POST', `/tasks/${p(id)}/to-note`, { body: {}, answer: R.Note });
  }
  reminders(state: ReminderListState) {
    return this.request('GET', `/reminders?state=${state}`, { answer: R.ReminderList });
  }
  updateReminder(id: string, request: UpdateReminderRequest) {
    return this.request('PATCH', `/reminders/${p(id)}`, { body: request, answer: R.Reminder });
  }
  allNotes() {
    return allPages((cursor) => {
      const query = formQuery([['limit', LIST_PAGE_SIZE], ['cursor', cursor || null]]);
      return this.request('GET', `/notes${query}`, { answer: R.NotePage });
    });
  }
  updateNote(id: string, request: UpdateNoteRequest) {
    return this.request('PATCH', `/notes/${p(id)}`, { body: request, answer: R.Note });
  }
  deleteNote(id: string) {
    return this.request('DELETE', `/notes/${p(id)}`);
  }
  /** Undoes the latest group. */
  undo() {
    return this.request('POST', '/undo', { body: {}, answer: R.UndoResult });
  }
}

/** The operations in the order of the client. */
export const API_OPERATIONS = [
  'signUp', 'signIn', 'signOut', 'forgotPassword', 'resetPassword', 'me', 'updateMe', 'exportLink',
  'deleteAccount', 'resendVerification', 'telegramLink', 'telegramStatus', 'telegramUnlink', 'now',
  'nowAction', 'capture', 'stopRepeating', 'breakdown', 'breakdownProposal', 'decideBreakdown',
  'startFocus', 'focusCurrent', 'dayPlan', 'applyDayPlan', 'quickCheckin', 'saveQuickCheckin',
  'endFocus', 'ack', 'heartbeat', 'quiet', 'revokeDevice', 'settings', 'updateSettings',
  'calendarStatus', 'calendarConnect', 'calendarSync', 'calendarDisconnect', 'chat', 'chatMessages',
  'chatConfirm', 'memoryFacts', 'forgetFact', 'undoGroup', 'agenda', 'allTasks', 'createTask',
  'updateTask', 'deleteTask', 'snoozeTask', 'taskToNote', 'reminders', 'updateReminder', 'allNotes',
  'updateNote', 'deleteNote', 'undo',
] as const satisfies ReadonlyArray<keyof ApiClient>;

export type ApiOperation = (typeof API_OPERATIONS)[number];
