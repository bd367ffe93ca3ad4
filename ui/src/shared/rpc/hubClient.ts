import { hubEvents, parseReply } from './messages';
import { RpcError } from './rpcError';
import { hostTransport, type EventTransport } from './transport';

/** A call with no reply within this time fails with "network". */
export const replyTimeoutMs = 30000;

/** Every operation of the hub, seen from another window: same arguments, a promised result. */
export type HubProxy<Methods> = {
  readonly [K in keyof Methods]: Methods[K] extends (...args: infer A) => infer R ? (...args: A) => Promise<Awaited<R>> : never;
};

/** Any operation by name, for callers without a typed view of the hub. */
export type AnyHubMethods = Record<string, (...args: unknown[]) => unknown>;

type Pending = { resolve: (value: unknown) => void; reject: (failure: unknown) => void; timer: ReturnType<typeof setTimeout> };

export interface HubEndpointOptions {
  transport?: EventTransport;
  timeoutMs?: number;
  newId?: () => string;
}

/** One window's side of the remote calls: one reply listener and one pending-call table. */
export interface HubEndpoint {
  hubClient<Methods = AnyHubMethods>(): HubProxy<Methods>;
  readonly transport: EventTransport;
}

const transportOfProxy = new WeakMap<object, EventTransport>();

/** The transport a proxy's calls ride on, so its state subscription listens on the same one. */
export function proxyTransport(hub: object): EventTransport {
  return transportOfProxy.get(hub) ?? hostTransport;
}

export function createHubEndpoint(options: HubEndpointOptions = {}): HubEndpoint {
  const transport = options.transport ?? hostTransport;
  const timeoutMs = options.timeoutMs ?? replyTimeoutMs;
  const newId = options.newId ?? (() => crypto.randomUUID());
  const pending = new Map<string, Pending>();
  let listening: Promise<unknown> | null = null;

  const onReply = (payload: unknown) => {
    const reply = parseReply(payload);
    if (!reply) return;
    // Replies to other windows and late replies to timed-out calls find no entry.
    const entry = pending.get(reply.id);
    if (!entry) return;
    pending.delete(reply.id);
    clearTimeout(entry.timer);
    if (reply.ok) entry.resolve(reply.result);
    else entry.reject(new RpcError(reply.error));
  };

  const ensureListening = (): Promise<unknown> => {
    if (!listening) {
      listening = transport.listen(hubEvents.reply, onReply).catch((failure: unknown) => {
        listening = null; // the next call tries again
        throw failure;
      });
    }
    return listening;
  };

  const call = async (method: string, args: unknown[]): Promise<unknown> => {
    // The listener is in place before the call goes out, so no reply can come unheard.
    await ensureListening();
    const id = newId();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        pending.delete(id);
        reject(new RpcError('network'));
      }, timeoutMs);
      pending.set(id, { resolve, reject, timer });
      transport.emit(hubEvents.call, { id, method, args }).catch((failure: unknown) => {
        pending.delete(id);
        clearTimeout(timer);
        reject(failure);
      });
    });
  };

  const hubClient = <Methods = AnyHubMethods>(): HubProxy<Methods> => {
    const proxy = new Proxy(Object.create(null) as object, {
      get(_target, name) {
        // Not an operation: symbols (inspection, coercion) and `then`, which would make the
        // proxy look like a promise to `await` and to Promise.resolve.
        if (typeof name !== 'string' || name === 'then') return undefined;
        return (...args: unknown[]) => call(name, args);
      },
    });
    transportOfProxy.set(proxy, transport);
    return proxy as HubProxy<Methods>;
  };

  return { hubClient, transport };
}

let pageEndpoint: HubEndpoint | null = null;

/** The page's proxy to the hub over the shell's event service; all proxies share one endpoint. */
export function hubClient<Methods = AnyHubMethods>(): HubProxy<Methods> {
  pageEndpoint ??= createHubEndpoint();
  return pageEndpoint.hubClient<Methods>();
}
