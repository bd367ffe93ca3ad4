import { hubEvents, callId, parseCall, type ReplyBody } from './messages';
import { rpcErrorCode } from './rpcError';
import { hostTransport, type EventTransport } from './transport';

/** What serving needs of the hub besides its remote methods: its state notifications. */
export interface ServedHub<State> {
  subscribe(listener: (state: State) => void): () => void;
}

// Arguments come from another window as JSON; each method checks what it relies on.
export type RemoteMethod = (...args: any[]) => unknown;

/** The operations other windows may call, by name. Only own properties of the table count. */
export type RemoteMethods = Readonly<Record<string, RemoteMethod>>;

/**
 * Builds a remote-method table from named methods of an object, bound to it. Anything not
 * named here - internal operations, inherited members - cannot be reached from another window.
 */
export function remoteMethods<T extends object, K extends keyof T & string>(target: T, names: readonly K[]): RemoteMethods {
  const table: Record<string, RemoteMethod> = Object.create(null) as Record<string, RemoteMethod>;
  for (const name of names) {
    const member = target[name];
    if (typeof member !== 'function') throw new TypeError(`${name} is not a method`);
    table[name] = (member as RemoteMethod).bind(target);
  }
  return Object.freeze(table);
}

function lookup(methods: RemoteMethods, name: string): RemoteMethod | null {
  if (!Object.prototype.hasOwnProperty.call(methods, name)) return null;
  const method = methods[name];
  return typeof method === 'function' ? method : null;
}

async function answer(methods: RemoteMethods, method: string, args: unknown[]): Promise<ReplyBody> {
  const run = lookup(methods, method);
  if (!run) return { ok: false, error: 'error' };
  try {
    const result: unknown = await run.apply(methods, args);
    return result === undefined ? { ok: true } : { ok: true, result };
  } catch (failure) {
    return { ok: false, error: rpcErrorCode(failure) };
  }
}

/**
 * Makes the hub reachable from every window: broadcasts each new state whole and answers each
 * call. Resolves once the call listener is in place.
 */
export async function serveHub<State>(
  hub: ServedHub<State>,
  methods: RemoteMethods,
  transport: EventTransport = hostTransport,
): Promise<void> {
  hub.subscribe((state) => {
    // A lost broadcast is repaired by the next one; the hub must not fail because of it.
    transport.emit(hubEvents.state, state).catch(() => undefined);
  });

  await transport.listen(hubEvents.call, (payload) => {
    const id = callId(payload);
    if (id === null) return;
    const call = parseCall(payload);
    // Calls are served as they come; a slow one does not hold back the next.
    const reply: Promise<ReplyBody> = call ? answer(methods, call.method, call.args) : Promise.resolve({ ok: false, error: 'error' });
    void reply.then((body) => transport.emit(hubEvents.reply, { id, ...body }).catch(() => undefined));
  });
}
