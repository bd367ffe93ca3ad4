import { createContext } from 'preact';
import { useContext, useMemo } from 'preact/hooks';
import type { FetchFn } from '../../../shared/api';
import { desktopBridge } from '../../../shared/bridge/desktopBridge';
import { signInName, type SignInSeen } from '../../../shared/hub/signIn';
import { kvStore, storageKeys } from '../../../shared/storage';

/** What the hook follows of the hub state: the session flag and the server it is held with. */
export type SessionView = { paired: boolean; serverUrl?: string | null };

/** Where a client's parts come from: the device token, the stored server address, the shell's fetch. */
export type ClientSource = {
  readToken(): Promise<string | null>;
  readServerUrl(): string | null;
  /** The device id stored by the sign-in held now: every sign-in stores a new one, sign-out removes it. */
  readDeviceId?(): string | null;
  fetch: FetchFn;
};

export const shellClientSource: ClientSource = {
  readToken: () => desktopBridge.tokenStore.get(),
  readServerUrl: () => kvStore().get(storageKeys.serverUrl),
  readDeviceId: () => kvStore().get(storageKeys.deviceId),
  fetch: desktopBridge.fetch,
};

/** The sign-in the page sees: none, or one sign-in at one server. */
export function signInSeen(session: SessionView | null | undefined, source: ClientSource = shellClientSource): SignInSeen {
  if (!session?.paired) return { paired: false, serverUrl: null, deviceId: null };
  return { paired: true, serverUrl: session.serverUrl ?? null, deviceId: source.readDeviceId?.() ?? null };
}

/**
 * Names the session the page sees: signed out, or one sign-in at one server. A new sign-in gives
 * a new name even at the same server and even when the page never saw the signed-out state in
 * between, as each sign-in stores its own device id.
 */
export function sessionKey(session: SessionView | null | undefined, source: ClientSource = shellClientSource): string {
  return signInName(signInSeen(session, source));
}

/**
 * The sign-in the elements inside were made for. Text typed there is that sign-in's: whatever
 * hands it to the hub's queue later says so, also after the sign-in has ended.
 */
export const SignInContext = createContext<SignInSeen | undefined>(undefined);

export function useSignInSeen(): SignInSeen | undefined {
  return useContext(SignInContext);
}

/** The sign-in the page sees and its name; the same object for as long as the name holds. */
export function useSignIn(session: SessionView | null | undefined, source: ClientSource = shellClientSource): { seen: SignInSeen; key: string } {
  const now = signInSeen(session, source);
  const key = signInName(now);
  const seen = useMemo(() => now, [key]);
  return { seen, key };
}
