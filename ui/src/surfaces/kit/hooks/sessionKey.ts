import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { FetchFn } from '../../../shared/api';
import { desktopBridge } from '../../../shared/bridge/desktopBridge';
import { sessionKey, signInShown, type SessionView, type SignInName } from '../../../shared/hub/signIn';
import { kvStore, storageKeys } from '../../../shared/storage';

export { sessionKey, type SessionView };

/** Where a client's parts come from: the device token, the stored server address, the shell's fetch. */
export type ClientSource = {
  readToken(): Promise<string | null>;
  readServerUrl(): string | null;
  fetch: FetchFn;
};

export const shellClientSource: ClientSource = {
  readToken: () => desktopBridge.tokenStore.get(),
  readServerUrl: () => kvStore().get(storageKeys.serverUrl),
  fetch: desktopBridge.fetch,
};

/**
 * The sign-in the elements inside were made for, by the hub's name for it. Text typed there is
 * that sign-in's: whatever hands it to the hub's queue later says so, also after the sign-in has
 * ended. Outside any: not said.
 */
export const SignInContext = createContext<SignInName | undefined>(undefined);

export function useSignInSeen(): SignInName | undefined {
  return useContext(SignInContext);
}

/** The sign-in the page shows, by the hub's name for it, and the page's key for it. */
export function useSignIn(session: SessionView | null | undefined): { seen: SignInName; key: string } {
  return { seen: signInShown(session), key: sessionKey(session) };
}
