import type { FetchFn } from '../../../shared/api';
import { desktopBridge } from '../../../shared/bridge/desktopBridge';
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

/**
 * Names the session the page sees: signed out, or one sign-in at one server. A new sign-in gives
 * a new name even at the same server and even when the page never saw the signed-out state in
 * between, as each sign-in stores its own device id.
 */
export function sessionKey(session: SessionView | null | undefined, source: ClientSource = shellClientSource): string {
  if (!session?.paired) return 'unpaired';
  return `paired ${session.serverUrl ?? ''} ${source.readDeviceId?.() ?? ''}`;
}
