import { useEffect, useState } from 'preact/hooks';
import { ApiClient, type FetchFn } from '../../../shared/api';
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

/**
 * The page's REST client while the hub says the device is paired, built from the stored token
 * and server address. A new session (see sessionKey) drops it at once (in the same render) and
 * builds a new one, so no request of one session goes out with another's token.
 */
export function useApiClient(session: SessionView | null | undefined, source: ClientSource = shellClientSource): ApiClient | null {
  const paired = session?.paired ?? false;
  const key = sessionKey(session, source);
  const [held, setHeld] = useState<{ key: string; client: ApiClient } | null>(null);
  useEffect(() => {
    if (!paired) return;
    let current = true;
    source.readToken().then(
      (token) => {
        const serverUrl = source.readServerUrl();
        if (current && token && serverUrl) setHeld({ key, client: new ApiClient(serverUrl, token, source.fetch) });
      },
      () => undefined, // no readable token: no client, and everything that needs one stays idle
    );
    return () => {
      current = false;
      // Also when the same server comes back later: a new session must not reuse this client.
      setHeld(null);
    };
  }, [key, source]);
  return held?.key === key ? held.client : null;
}
