// The hub: the one holder of the session, the live state and the capture queue, and the one
// writer of the hub state that every window receives.
import { ApiError, wsUrl, type ApiClient } from '../../shared/api';
import type { AckAction, CaptureResponse, FocusOutcome, Locale, LiveEvent, NowActionRequest, NowNext, User } from '../../shared/contract';
import { parseAppearance, type Appearance } from '../../shared/design/appearance';
import type { BreakdownRequest, CaptureOutcome, HubMethods, HubState, MainRequestFields, SignInName } from '../../shared/hub';
import { dictionary } from '../../shared/i18n';
import { initialLiveState, reduceLive, type LiveAction } from '../../shared/live/liveState';
import { readSignInAccount, storageKeys, storeSignInAccount } from '../../shared/storage';
import { NewestRequest } from '../../shared/newestRequest';
import { isRecord } from '../../shared/untyped';
import { parseWidgets, WidgetKind, type WidgetSetting } from '../../shared/widgets';
import {
  captureOutbox,
  isPermanentRefusal,
  type CaptureOutbox,
  type FlushLane,
  type FlushOutcome,
  type FlushReport,
  type QueuedCapture,
} from './captureOutbox';
import { claimsUnowned, isSessionsCapture, signInTag, SIGNED_OUT, type CaptureSession } from './captureOwner';
import { refusedCaptureNotice } from './refusedCaptureNotice';
import { heartbeatLoop, type HeartbeatLoop } from './heartbeatLoop';
import { liveConnection, type LiveConnection } from './liveConnection';
import type { HubPlatform } from './hubPlatform';
import { clampOpacity, storedHubState } from './storedHubState';

export const FLUSH_INTERVAL_MS = 60000;

type Listener = (state: HubState) => void;

/** What one signed-in session holds; it ends with `stop`, and a new sign-in makes a new one. */
type Session = {
  api: ApiClient;
  heartbeat: HeartbeatLoop;
  live: LiveConnection;
  flushTimer: ReturnType<typeof setInterval>;
  /** The sign-in this session holds and its account; captures typed in it carry both from the moment they are typed. */
  identity: CaptureSession;
  /** This session's flushes: they never overlap one another, and wait for no other session's. */
  lane: FlushLane<CaptureResponse>;
  /** Keys of captures whose call waits for their turn in a flush: that call tells what became of them. */
  awaited: Set<string>;
  /** The GET /me under way, shared by everyone who asks meanwhile. */
  asking: Promise<MeAnswer> | null;
};

/** A sign-in held: what it knows of itself, and the device token it was started with. */
type Held = { identity: CaptureSession; token: string };

/** An account read, with the count of the user's own language changes when it was sent. */
type MeAnswer = { user: User; localeChanges: number };

const QUEUED: CaptureOutcome = { status: 'queued' };

export class HubService implements HubMethods {
  private state: HubState;
  private readonly listeners: Listener[] = [];
  private readonly outbox: CaptureOutbox;
  private session: Session | null = null;
  /** Counts the starts and ends of the user's own language changes, so older account reads can be told apart. */
  private localeChanges = 0;
  /** Settings reloads overlap (a connect, change notices): the newest one's answer holds. */
  private readonly settingsLoads = new NewestRequest();
  /** The sign-in held, also while its session is stopped after a failed sign-out; null once signed out. */
  private held: Held | null = null;
  /**
   * Every sign-in this run has held, by its name (its tag, stated as `signIn` in the hub state),
   * so a text handed over after its sign-in has ended still goes to that sign-in's account.
   */
  private readonly signIns = new Map<string, CaptureSession>();
  /** Sign-in, sign-out and restarts of the session run one after another, in call order. */
  private transitions: Promise<unknown> = Promise.resolve();

  /** `snapshot`: the one stored at the last run, once checked (readCachedSnapshot). */
  constructor(
    private readonly platform: HubPlatform,
    snapshot: NowNext | null = null,
  ) {
    this.outbox = captureOutbox(platform.kv, platform.clock, platform.newKey);
    this.state = storedHubState(platform.kv, this.now(), this.outbox.items().length, snapshot);
  }

  // ---- State access

  snapshot(): HubState {
    return this.state;
  }

  subscribe(listener: Listener): () => void {
    this.listeners.push(listener);
    return () => {
      const index = this.listeners.indexOf(listener);
      if (index >= 0) this.listeners.splice(index, 1);
    };
  }

  /** The only writer: a new whole state, then every listener in subscription order. */
  set(fields: Partial<HubState>): void {
    this.state = { ...this.state, ...fields };
    const state = this.state;
    for (const listener of [...this.listeners]) {
      try {
        listener(state);
      } catch {
        // One failing listener must not keep the state from the others.
      }
    }
  }

  // ---- Session

  init(): Promise<void> {
    return this.transition(() => this.startSession());
  }

  paired(): Promise<void> {
    return this.transition(() => this.startSession());
  }

  unpair(): Promise<void> {
    return this.transition(() => this.signOut());
  }

  stop(): void {
    const session = this.session;
    if (!session) return;
    this.session = null;
    session.live.stop();
    session.heartbeat.stop();
    clearInterval(session.flushTimer);
  }

  /** Only a 401 on GET /me ends the session; every other outcome leaves it as it is. */
  async checkSession(): Promise<void> {
    const session = this.session;
    if (!session) return;
    try {
      await this.askMe(session);
    } catch (failure) {
      if (failure instanceof ApiError && failure.status === 401) {
        await this.transition(() => this.signOutRefused(session));
      }
    }
  }

  private transition<T>(step: () => Promise<T>): Promise<T> {
    const run = this.transitions.then(step);
    this.transitions = run.catch(() => undefined);
    return run;
  }

  /** Ends the session held, if any, and starts one from the stored token and address. */
  private async startSession(): Promise<void> {
    // A `paired` can come in before the start-up's own init: that one replaces the session too.
    this.stop();
    const before = this.held;
    // What is typed until this sign-in is set up falls to it, as typed signed out.
    this.held = null;
    const { platform } = this;
    const token = await platform.tokenGet().catch(() => null);
    const serverUrl = platform.kv.get(storageKeys.serverUrl) || null;
    if (!token || !serverUrl) {
      // A session whose token has gone (removed after the account's deletion, say) leaves
      // nothing of its account behind either.
      if (this.state.paired) this.forgetSession();
      this.set({ paired: false, serverUrl, signIn: null });
      return;
    }
    // The REST client and the records it checks answers and live messages against load with the
    // first session: a hub that starts signed out has no use for them.
    const { ApiClient, parseLiveMessage } = await import('./sessionCode');
    const api = new ApiClient(serverUrl, token, platform.fetch);
    const deviceId = platform.kv.get(storageKeys.deviceId) || null;
    const identity = await this.identityOf(token, serverUrl, deviceId, before);
    this.held = { identity, token };
    this.signIns.set(identity.signIn, identity);
    this.outbox.stamp((item) => claimsUnowned(item, deviceId), { typedUnder: identity.signIn });
    this.claimForAccount(identity);
    this.set({ paired: true, serverUrl, signIn: identity.signIn, queued: this.outbox.items().length });
    // Callbacks of a connection that belongs to an ended session are dropped.
    const mine = (): boolean => this.session === session;
    const session: Session = {
      api,
      heartbeat: heartbeatLoop({
        clock: platform.clock,
        idleSeconds: platform.idleSeconds,
        send: (lastInputAt?: string) => api.heartbeat(lastInputAt),
      }),
      live: liveConnection({
        url: wsUrl(serverUrl),
        token,
        connect: platform.connectSocket,
        parse: parseLiveMessage,
        clock: platform.clock,
        onEvent: (event) => mine() && this.onEvent(event),
        onStatus: (up) => mine() && this.onStatus(up),
      }),
      flushTimer: setInterval(() => void this.flushQueue(), FLUSH_INTERVAL_MS),
      identity,
      lane: this.outbox.lane(),
      awaited: new Set(),
      asking: null,
    };
    this.session = session;
    session.heartbeat.start();
    session.live.start();
    void this.checkSession();
  }

  /**
   * The sign-in of this token, named once for the run. The same sign-in started again keeps its
   * name. A new one is named by its server and the device id it stored; when another sign-in of
   * this run already had that name (the store kept the device id of an earlier sign-in, having
   * lost both its removal and the new one's write), or no device id was stored, it gets a name
   * of its own, so no two sign-ins ever share one.
   */
  private async identityOf(token: string, serverUrl: string, deviceId: string | null, before: Held | null): Promise<CaptureSession> {
    const { kv, newKey } = this.platform;
    if (before?.token === token) {
      before.identity.account ??= await readSignInAccount(kv, token);
      return before.identity;
    }
    const tag = signInTag(serverUrl, deviceId, newKey);
    return {
      signIn: this.signIns.has(tag) ? signInTag(serverUrl, null, newKey) : tag,
      account: await readSignInAccount(kv, token),
    };
  }

  /**
   * Signing out asked for by the user. When the device token cannot be deleted the device is
   * still signed in (the next start would find the token): it stays paired, with its session
   * stopped, and the caller is told, so the user knows and can try again.
   */
  private async signOut(): Promise<void> {
    const session = this.session;
    if (session) await session.api.signOut().catch(() => undefined);
    this.stop();
    await this.platform.tokenDelete();
    this.forgetSession();
    await this.platform.hideAlert().catch(() => undefined);
  }

  /**
   * The server refused the token of `session`; a newer session is left alone. A token that
   * cannot be deleted stays with its device id and account, so that what is typed in a later
   * run under it still belongs to that account.
   */
  private async signOutRefused(session: Session): Promise<void> {
    if (this.session !== session) return;
    this.stop();
    const tokenGone = await this.platform.tokenDelete().then(
      () => true,
      () => false,
    );
    this.forgetSession(tokenGone);
    await this.platform.hideAlert().catch(() => undefined);
    await this.platform.openMain().catch(() => undefined);
  }

  /**
   * Nothing of the account stays for the next one to see: beside the live state go its quiet
   * time, the task of its breakdown request and the question of its last main-window request.
   * The sign-in's device id and account go with its token.
   */
  private forgetSession(tokenGone = true): void {
    this.held = null;
    if (tokenGone) {
      this.platform.kv.remove(storageKeys.deviceId);
      this.platform.kv.remove(storageKeys.account);
    }
    this.platform.kv.remove(storageKeys.nowNextCache);
    const request = this.state.mainRequest;
    this.set({
      paired: false,
      signIn: null,
      live: initialLiveState(this.now(), null),
      quietUntil: null,
      breakdownRequest: null,
      mainRequest: request ? { view: request.view, seq: request.seq } : null,
    });
  }

  private requireSession(): Session {
    if (!this.session) throw new Error('not paired');
    return this.session;
  }

  /** Once the sign-in's account is known, what was typed under the sign-in is the account's. */
  private claimForAccount(identity: CaptureSession): void {
    const { signIn, account } = identity;
    if (account !== null) this.outbox.stamp((item) => item.typedUnder === signIn && item.owner !== account, { owner: account });
  }

  /**
   * GET /me, once at a time per session. Each answer names the account of the session's
   * captures, also one that comes after the session has ended: it was asked with its token.
   */
  private askMe(session: Session): Promise<MeAnswer> {
    if (session.asking) return session.asking;
    const localeChanges = this.localeChanges;
    session.asking = session.api.me().then(
      (user) => {
        const { identity } = session;
        const learned = identity.account !== user.id;
        // The server's word on the token wins over the stored record. Kept beside the sign-in,
        // a sign-in that stored none (an earlier version's) knows its account in the next run
        // from the first capture on, also when that run cannot reach the server.
        identity.account = user.id;
        this.claimForAccount(identity);
        const { token } = session.api;
        if (learned && token !== null && this.session === session) {
          void storeSignInAccount(this.platform.kv, token, user.id, () => this.session === session);
        }
        session.asking = null;
        // Captures the account typed under an earlier sign-in can go now, without waiting for the tick.
        const fromEarlier = (item: QueuedCapture) => item.owner === user.id && item.typedUnder !== identity.signIn;
        if (learned && this.session === session && this.state.live.connected && this.outbox.items().some(fromEarlier)) {
          void this.flushAfter(session);
        }
        return { user, localeChanges };
      },
      (failure: unknown) => {
        session.asking = null;
        throw failure;
      },
    );
    return session.asking;
  }

  // ---- Live state

  apply(action: LiveAction): void {
    const before = this.state.live.alert;
    const live = reduceLive(this.state.live, action, this.now());
    this.set({ live });
    // The broadcast is out before the alert window moves; the same reminder never reopens it.
    if (live.alert && live.alert.reminderId !== before?.reminderId) void this.platform.showAlert().catch(() => undefined);
    else if (!live.alert && before) void this.platform.hideAlert().catch(() => undefined);
  }

  onStatus(up: boolean): void {
    this.apply({ kind: up ? 'connected' : 'disconnected' });
    if (!up || !this.session) return;
    void this.session.heartbeat.beat();
    void this.flushQueue();
    void this.loadSettings();
  }

  onEvent(event: LiveEvent): void {
    this.apply({ kind: 'event', event });
    switch (event.type) {
      case 'now_next.updated':
        // Only the snapshot the live state took is kept for the next start: not an older one.
        if (this.state.live.nowNext === event.payload) {
          this.platform.kv.set(storageKeys.nowNextCache, JSON.stringify(event.payload));
        }
        return;
      case 'reminder.fired':
        // A critical reminder raises the alert window alone.
        if (event.payload.reminder.level !== 'critical') this.notify(event.payload.reminder.message);
        return;
      case 'focus.ended':
        this.notify(dictionary.focusEndQuestion(event.payload.title));
        return;
      case 'entity.changed':
        if (event.payload.type === 'settings') void this.loadSettings();
        return;
      case 'system.notice':
        this.notify(event.payload.message);
        return;
      default:
        return;
    }
  }

  private notify(body: string): void {
    void this.platform.notify(body).catch(() => undefined);
  }

  // ---- Settings and preferences

  async loadSettings(): Promise<void> {
    const session = this.session;
    if (!session) return;
    const newest = this.settingsLoads.begin();
    const [settings, me] = await Promise.all([
      session.api.settings().catch(() => null),
      this.askMe(session).catch(() => null),
    ]);
    if (this.session !== session) return;
    // The account's language wins over the local one, unless the user has picked one since the read was sent.
    if (me && me.localeChanges === this.localeChanges) this.useLocale(me.user.locale);
    if (settings && newest()) {
      this.platform.kv.set(storageKeys.snoozeShortMin, String(settings.snoozeShortMin));
      this.set({ snoozeShortMin: settings.snoozeShortMin });
    }
  }

  useLocale(locale: Locale): void {
    this.platform.kv.set(storageKeys.locale, locale);
    if (locale !== this.state.locale) this.set({ locale });
  }

  async setLocale(locale: Locale): Promise<void> {
    const session = this.session;
    if (session) {
      this.localeChanges += 1;
      try {
        await session.api.updateMe({ locale });
      } finally {
        this.localeChanges += 1;
      }
    }
    this.useLocale(locale);
  }

  async setAppearance(fields: Partial<Appearance>): Promise<void> {
    const appearance = parseAppearance(JSON.stringify({ ...this.state.appearance, ...fields }));
    this.platform.kv.set(storageKeys.appearance, JSON.stringify(appearance));
    this.set({ appearance });
  }

  async setWidgets(partial: Partial<Record<WidgetKind, Partial<WidgetSetting>>>): Promise<void> {
    const merged = { ...this.state.widgets };
    for (const kind of WidgetKind) {
      // Entries under other keys are ignored; one that is no object changes nothing.
      const entry: unknown = Object.hasOwn(partial, kind) ? partial[kind] : undefined;
      if (isRecord(entry)) merged[kind] = { ...merged[kind], ...entry };
    }
    const widgets = parseWidgets(JSON.stringify(merged));
    this.platform.kv.set(storageKeys.widgets, JSON.stringify(widgets));
    this.set({ widgets });
    await this.platform.syncWidgets(widgets);
  }

  async setOpacity(value: number): Promise<void> {
    const opacity = clampOpacity(value);
    this.platform.kv.set(storageKeys.opacity, String(opacity));
    this.set({ opacity });
  }

  async setClickThrough(on: boolean): Promise<void> {
    await this.platform.setClickThrough(on);
    this.set({ clickThrough: on });
  }

  async showWidgets(): Promise<void> {
    await this.platform.syncWidgets(this.state.widgets);
  }

  // ---- Requests to the main window

  getState(): HubState {
    return this.state;
  }

  async openMain(request: MainRequestFields): Promise<void> {
    const seq = (this.state.mainRequest?.seq ?? 0) + 1;
    const { view, ask, plan } = request;
    this.set({
      mainRequest: { view, ...(ask !== undefined ? { ask } : {}), ...(plan !== undefined ? { plan } : {}), seq },
    });
    await this.platform.openMain();
  }

  async setBreakdownRequest(request: BreakdownRequest | null): Promise<void> {
    this.set({ breakdownRequest: request ? { taskId: request.taskId, title: request.title } : null });
  }

  // ---- Server actions

  async nowAction(body: NowActionRequest): Promise<void> {
    const session = this.requireSession();
    const snapshot = await session.api.nowAction(body);
    if (this.session === session) this.apply({ kind: 'now', state: snapshot });
  }

  async endFocus(sessionId: string, outcome: FocusOutcome): Promise<void> {
    const session = this.session;
    let failure: { failure: unknown } | null = null;
    try {
      if (!session) throw new Error('not paired');
      await session.api.endFocus(sessionId, outcome);
    } catch (e) {
      failure = { failure: e };
    }
    // The question is answered whatever the server made of it.
    this.apply({ kind: 'focusAnswered', sessionId });
    if (failure || !session) throw failure?.failure;
    void session.api.now().then(
      (snapshot) => this.session === session && this.apply({ kind: 'now', state: snapshot }),
      () => undefined,
    );
  }

  async ack(reminderId: string, action: AckAction): Promise<void> {
    const session = this.requireSession();
    await session.api.ack(reminderId, action === 'snooze' ? { action, preset: 'short' } : { action });
    if (this.session === session) this.apply({ kind: 'acked', reminderId });
  }

  async quiet(minutes: number): Promise<void> {
    const session = this.requireSession();
    const answer = await session.api.quiet(minutes);
    if (this.session === session) this.set({ quietUntil: answer.until });
  }

  reconnectNow(): void {
    this.session?.live.reconnectNow();
  }

  // ---- Capture

  /**
   * Queued first, so nothing typed is lost, then sent at once when nothing of this session's
   * waits before it; otherwise it goes in its turn in the session's next flush, and the call
   * answers what became of it there. A refusal for good removes the item and fails the call, so
   * the window keeps the text; anything the server may still take later stays queued under the
   * same key. A text the store could not keep is either taken by the server now or fails the
   * call: it is never answered "queued".
   */
  async capture(text: string, key?: string, typedUnder?: SignInName): Promise<CaptureOutcome> {
    const session = this.session;
    const { item, kept } = this.queued(text, key, this.owner(typedUnder));
    const notKept = () => new Error('capture not kept: the local store refused it');
    // A text queued under another sign-in is never sent under this one.
    if (!session || !isSessionsCapture(item, session.identity)) {
      if (!kept) throw notKept();
      return QUEUED;
    }
    if (this.waitsBehind(item, session)) {
      if (!kept) throw notKept();
      const outcome = await this.inTurn(item.key, session);
      if (outcome?.kind === 'taken') return { status: 'sent', reply: outcome.answer.reply };
      if (outcome?.kind === 'refused') throw outcome.failure;
      return QUEUED;
    }
    try {
      const answer = await session.api.capture(item.text, item.key);
      this.unqueue(item.key);
      return { status: 'sent', reply: answer.reply };
    } catch (failure) {
      if (isPermanentRefusal(failure)) {
        this.unqueue(item.key);
        throw failure;
      }
      if (!kept) throw failure;
      return QUEUED;
    }
  }

  /** Sends the session's own queued captures whenever the channel is up; no account read is awaited. */
  async flushQueue(): Promise<void> {
    const session = this.session;
    if (!session || !this.state.live.connected || this.outbox.items().length === 0) return;
    await this.flushOf(session);
  }

  /** One flush of the session's captures once the one running, if any, has ended. */
  private async flushAfter(session: Session): Promise<void> {
    await session.lane.idle();
    if (this.session === session) await this.flushOf(session);
  }

  /** One flush of the session's captures, or the one running: what became of each item it set out to send. */
  private async flushOf(session: Session): Promise<FlushReport<CaptureResponse>> {
    const report = await session.lane.flush((item) => session.api.capture(item.text, item.key), {
      mayFlush: (item) => isSessionsCapture(item, session.identity),
      // The user was told it was kept; now it is gone, so they are told that too, unless the
      // window that sent it still waits and shows the refusal itself.
      onRefused: (item) => {
        if (!session.awaited.has(item.key)) this.notify(refusedCaptureNotice(item.text));
      },
      current: () => this.session === session,
    });
    this.set({ queued: this.outbox.items().length });
    return report;
  }

  /**
   * What became of the session's item in the first flush that set out to send it: the one
   * running if it did, else the next. None when the session ends or the item is no longer its
   * to send.
   */
  private async inTurn(key: string, session: Session): Promise<FlushOutcome<CaptureResponse> | undefined> {
    const pending = () =>
      this.session === session && this.outbox.items().some((item) => item.key === key && isSessionsCapture(item, session.identity));
    session.awaited.add(key);
    try {
      while (pending()) {
        const outcome = (await this.flushOf(session)).get(key);
        if (outcome) return outcome;
      }
      return undefined;
    } finally {
      session.awaited.delete(key);
    }
  }

  /** Is one of the session's own captures queued before this one? Then this one may not overtake it. */
  private waitsBehind(item: QueuedCapture, session: Session): boolean {
    const queue = this.outbox.items();
    const at = queue.findIndex((queued) => queued.key === item.key);
    return (at < 0 ? queue : queue.slice(0, at)).some((queued) => isSessionsCapture(queued, session.identity));
  }

  /**
   * The queue's item for this text, owned from the moment it is typed, and whether the store
   * kept it. A window that sends the same text again under its key finds the one item; a key
   * already queued for another text is not reused, so neither text is lost.
   */
  private queued(text: string, key: string | undefined, identity: CaptureSession | null): { item: QueuedCapture; kept: boolean } {
    const held = key === undefined ? undefined : this.outbox.items().find((item) => item.key === key);
    if (held?.text === text) return { item: held, kept: true };
    const item = this.outbox.enqueue(text, {
      ...(key !== undefined && !held ? { key } : {}),
      owner: identity?.account ?? null,
      typedUnder: identity?.signIn ?? SIGNED_OUT,
    });
    // A full or failing store drops the write without a word: only what reads back was kept.
    const kept = this.outbox.items().some((queued) => queued.key === item.key && queued.text === text);
    this.set({ queued: this.outbox.items().length });
    return { item, kept };
  }

  /**
   * Whose a text is, from the name of the sign-in the window took it under: that sign-in's,
   * whether or not it is still held. Taken while nobody was signed in (or not said), it is the
   * sign-in's held now, else the next one's. A name this run has not given (a window older than
   * the hub page) goes only to a sign-in of that same name.
   */
  private owner(typedUnder: SignInName | undefined): CaptureSession | null {
    if (typedUnder === undefined || typedUnder === null) return this.session?.identity ?? this.held?.identity ?? null;
    return this.signIns.get(typedUnder) ?? { signIn: typedUnder, account: null };
  }

  private unqueue(key: string): void {
    this.outbox.remove(key);
    this.set({ queued: this.outbox.items().length });
  }

  private now(): number {
    return this.platform.clock.now().getTime();
  }
}
