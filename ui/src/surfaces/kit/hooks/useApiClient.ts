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
  fetch: FetchFn;
};

export const shellClientSource: ClientSource = {
  readToken: () => desktopBridge.tokenStore.get(),
  readServerUrl: () => kvStore().get(storageKeys.serverUrl),
  fetch: desktopBridge.fetch,
};

/**
 * The page's REST client while the hub says the device is paired, built from the stored token
 * and server address. A change of the flag or of the server drops it at once (in the same
 * render) and builds a new one, so no request of one session goes out with another's token.
 */
export function useApiClient(session: SessionView | null | undefined, source: ClientSource = shellClientSource): ApiClient | null {
  const paired = session?.paired ?? false;
  const sessionKey = paired ? `paired ${session?.serverUrl ?? ''}` : 'unpaired';
  const [held, setHeld] = useState<{ key: string; client: ApiClient } | null>(null);
  useEffect(() => {
    if (!paired) return;
    let current = true;
    source.readToken().then(
      (token) => {
        const serverUrl = source.readServerUrl();
        if (current && token && serverUrl) setHeld({ key: sessionKey, client: new ApiClient(serverUrl, token, source.fetch) });
      },
      () => undefined, // no readable token: no client, and everything that needs one stays idle
    );
    return () => {
      current = false;
      // Also when the same server comes back later: a new session must not reuse this client.
      setHeld(null);
    };
  }, [sessionKey, source]);
  return held?.key === sessionKey ? held.client : null;
}
