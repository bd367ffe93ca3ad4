// Starting the app signed in or signed out against a fake server, and talking to its hub the
// way a window does: `hub:call` out, `hub:reply` back, over the shell's event service.
import type { DrivenApp, Label } from './app';
import type { FakeServer, Seeded } from './fakeServer';
import type { Profile } from './profile';
import type { ScenarioContext } from './runner';
import { checkEqual, waitFor } from './wait';

export type HubReply<T> = { ok: true; result?: T } | { ok: false; error: string };

/** Under WebDriver's 10 s script limit, so a missing reply reads as an answer, not a driver error. */
const REPLY_WAIT_MS = 9000;

/** One remote call to the hub from the page of `from`, answered as the hub answers it. */
export async function hubCall<T = unknown>(app: DrivenApp, from: Label, method: string, args: unknown[] = []): Promise<HubReply<T>> {
  return app.inPage<HubReply<T>>(
    from,
    `const [method, args, waitMs] = arguments;
     const id = 'e2e-' + crypto.randomUUID();
     const command = async (name, body) => {
       const response = await fetch('ipc://localhost/' + encodeURIComponent(name), { method: 'POST', body: JSON.stringify(body) });
       const text = await response.text();
       if (!response.ok) throw new Error(name + ' refused: ' + text);
       return text === '' ? null : JSON.parse(text);
     };
     let onEvent;
     const reply = new Promise((resolve) => {
       onEvent = (e) => {
         const d = e.detail;
         if (d && d.event === 'hub:reply' && d.payload && d.payload.id === id) resolve(d.payload);
       };
     });
     window.addEventListener('velmora-host-event', onEvent);
     const listener = await command('host:core:event|listen', { event: 'hub:reply' });
     try {
       await command('host:core:event|emit', { event: 'hub:call', payload: { id, method, args } });
       const late = new Promise((_, reject) => setTimeout(() => reject(new Error('no hub reply to ' + method)), waitMs));
       const { ok, result, error } = await Promise.race([reply, late]);
       return ok ? { ok, result } : { ok, error };
     } finally {
       window.removeEventListener('velmora-host-event', onEvent);
       await command('host:core:event|unlisten', { event: 'hub:reply', id: listener });
     }`,
    [method, args, REPLY_WAIT_MS],
  );
}

/** The call's result; a refusal fails the scenario. */
export async function hubResult<T = unknown>(app: DrivenApp, from: Label, method: string, args: unknown[] = []): Promise<T> {
  const reply = await hubCall<T>(app, from, method, args);
  if (!reply.ok) throw new Error(`hub ${method} from ${from} failed with "${reply.error}"`);
  return reply.result as T;
}

/** The parts of the hub state the scenarios look at; the rest passes through untyped. */
export type HubStateView = {
  paired: boolean;
  serverUrl: string | null;
  queued: number;
  locale: string;
  live: { connected: boolean; [field: string]: unknown };
  [field: string]: unknown;
};

export function hubState(app: DrivenApp, from: Label = 'main'): Promise<HubStateView> {
  return hubResult<HubStateView>(app, from, 'getState');
}

/** Polls the hub state until `accept` holds; the hub answers only once its start-up serves calls. */
export function waitForHubState(
  app: DrivenApp,
  what: string,
  accept: (state: HubStateView) => boolean,
  timeoutMs = 10_000,
): Promise<HubStateView> {
  return waitFor(
    `the hub state: ${what}`,
    async () => {
      const state = await hubState(app);
      return accept(state) ? state : undefined;
    },
    timeoutMs,
  );
}

/** Stores the session as the sign-in screen does: the device token, then the server address. */
export async function storeSession(app: DrivenApp, session: { token: string | null; serverUrl: string | null }): Promise<void> {
  const answer = session.token === null ? await app.invoke('main', 'token_delete') : await app.invoke('main', 'token_set', { token: session.token });
  checkEqual(answer.status, 200, 'status of storing the device token');
  await app.inPage(
    'main',
    `const url = arguments[0];
     if (url === null) localStorage.removeItem('serverUrl'); else localStorage.setItem('serverUrl', url);
     return null;`,
    [session.serverUrl],
  );
}

/**
 * A profile whose next start finds this session stored: one run stores it and quits. The
 * keyring is one for every scenario of a run, so a null token is removed, not just left out.
 */
export async function prepareProfile(ctx: ScenarioContext, session: { token: string | null; serverUrl: string | null }): Promise<Profile> {
  const profile = ctx.profile();
  const app = await ctx.driven(profile);
  await app.mainShownByHub();
  await storeSession(app, session);
  void app.invoke('hub', 'quit').catch(() => undefined);
  checkEqual(await app.exitCode(), 0, 'exit code of the run that stored the session');
  return profile;
}

export type SignedIn = { app: DrivenApp; seeded: Seeded; profile: Profile };

export type SignInOptions = {
  /** The seed body: account e-mail, locale, records (see the fake server's control interface). */
  seed?: Record<string, unknown>;
  /**
   * `paired`: stored in a running app, whose hub is then told `paired`, as after a sign-in.
   * `boot`: stored by an earlier run, so the hub restores the session at start.
   */
  via?: 'paired' | 'boot';
  /** Wait until the live channel is up (the default), or only until the hub is paired. */
  waitConnected?: boolean;
  /** The profile to run in (`paired` only), prepared by the scenario; a fresh one by default. */
  profile?: Profile;
};

/** The app signed in to `server` with a freshly seeded device token. */
export async function startSignedIn(ctx: ScenarioContext, server: FakeServer, options: SignInOptions = {}): Promise<SignedIn> {
  const seeded = await server.seed(options.seed ?? {});
  const session = { token: seeded.token, serverUrl: server.url };
  let app: DrivenApp;
  let profile: Profile;
  if (options.via === 'boot') {
    profile = await prepareProfile(ctx, session);
    app = await ctx.driven(profile);
  } else {
    profile = options.profile ?? ctx.profile();
    app = await ctx.driven(profile);
    await app.mainShownByHub();
    await storeSession(app, session);
    await hubResult(app, 'main', 'paired');
  }
  const connected = options.waitConnected ?? true;
  await waitForHubState(app, connected ? 'paired and connected' : 'paired', (s) => s.paired && (!connected || s.live.connected));
  return { app, seeded, profile };
}

/**
 * The app started signed out: no device token stored. With `serverUrl` the address is stored
 * all the same (as after a sign-out), which takes one earlier run to store it.
 */
export async function startSignedOut(ctx: ScenarioContext, options: { serverUrl?: string } = {}): Promise<DrivenApp> {
  const profile = await prepareProfile(ctx, { token: null, serverUrl: options.serverUrl ?? null });
  return ctx.driven(profile);
}
