import { useEffect, useState } from 'preact/hooks';
import { ApiClient } from '../../../shared/api';
import { sessionKey, shellClientSource, type ClientSource, type SessionView } from './sessionKey';

/**
 * The page's REST client while the hub says the device is paired, built from the stored token
 * and server address. A new sign-in (a new name in the hub state) drops it at once (in the same
 * render) and builds a new one, so no request of one session goes out with another's token.
 */
export function useApiClient(session: SessionView | null | undefined, source: ClientSource = shellClientSource): ApiClient | null {
  const paired = session?.paired ?? false;
  const key = sessionKey(session);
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
