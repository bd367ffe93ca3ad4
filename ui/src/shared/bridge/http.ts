// HTTP through the shell's HTTP client, with the program's time limits.
import { hostCommand } from '../host';
import { raceAbort, timeoutSignal, type OwnedSignal } from './abort';
import type { HostPort } from './hostPort';

/** Every request: the connection must be made within this time. */
export const CONNECT_TIMEOUT_MS = 5000;
/** The whole request, when the caller gives no signal of its own. */
export const DEFAULT_TIMEOUT_MS = 15000;

export type BridgeRequest = {
  method: string;
  headers?: Record<string, string>;
  body?: string;
  signal?: AbortSignal;
};

export type BridgeResponse = {
  status: number;
  statusText: string;
  ok: boolean;
  url: string;
  headers: Headers;
  text(): Promise<string>;
};

type SendAnswer = { status: number; statusText: string; url: string; headers: [string, string][]; rid: number };

const HTTP = (command: string) => hostCommand('http', command);

function toHeaders(pairs: [string, string][]): Headers {
  const headers = new Headers();
  for (const [name, value] of pairs) {
    try {
      headers.append(name, value);
    } catch {
      // A header the platform cannot represent is left out rather than failing the answer.
    }
  }
  return headers;
}

export function createHttpFetch(port: HostPort) {
  const ignore = () => undefined;

  return async function bridgeFetch(url: string, init: BridgeRequest): Promise<BridgeResponse> {
    const owned: OwnedSignal = init.signal ? { signal: init.signal, dispose: ignore } : timeoutSignal(DEFAULT_TIMEOUT_MS);
    const { signal } = owned;
    try {
      const clientConfig = {
        method: init.method,
        url,
        headers: Object.entries(init.headers ?? {}),
        data: init.body ?? null,
        connectTimeout: CONNECT_TIMEOUT_MS,
      };
      // Aborted while the host prepares it: the request is held there until cancelled by its id.
      let preparing: Promise<number> | undefined;
      const cancelPrepared = () => void preparing?.then((rid) => port.invoke(HTTP('fetch_cancel'), { rid })).catch(ignore);
      const rid = await raceAbort(() => (preparing = port.invoke<number>(HTTP('fetch'), { clientConfig })), signal, cancelPrepared);
      const cancel = () => void port.invoke(HTTP('fetch_cancel'), { rid }).catch(ignore);
      const head = await raceAbort(() => port.invoke<SendAnswer>(HTTP('fetch_send'), { rid }), signal, cancel);
      const bodyRid = head.rid;
      const cancelBody = () => void port.invoke(HTTP('fetch_cancel_body'), { rid: bodyRid }).catch(ignore);
      return {
        status: head.status,
        statusText: head.statusText,
        ok: head.status >= 200 && head.status <= 299,
        url: head.url,
        headers: toHeaders(head.headers),
        text: () =>
          raceAbort(() => port.invoke<string>(HTTP('fetch_read_body'), { rid: bodyRid }), signal, cancelBody).finally(
            owned.dispose,
          ),
      };
    } catch (e) {
      owned.dispose();
      throw e;
    }
  };
}
