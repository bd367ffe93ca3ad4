import { isRecord } from '../untyped';
import { isRpcErrorCode, type RpcErrorCode } from './rpcError';

export const hubEvents = {
  call: 'hub:call',
  reply: 'hub:reply',
  state: 'hub:state',
} as const;

/** A window asks the hub to run one operation; `id` names the call. */
export type HubCall = { id: string; method: string; args: unknown[] };

/** The hub's answer, broadcast to every window; only the caller knows the `id`. */
export type ReplyBody = { ok: true; result?: unknown } | { ok: false; error: RpcErrorCode };
export type HubReply = { id: string } & ReplyBody;

/** The id of a call payload, or null when there is none to answer to. */
export function callId(payload: unknown): string | null {
  return isRecord(payload) && typeof payload.id === 'string' ? payload.id : null;
}

export function parseCall(payload: unknown): HubCall | null {
  if (!isRecord(payload)) return null;
  const { id, method, args } = payload;
  if (typeof id !== 'string' || typeof method !== 'string' || !Array.isArray(args)) return null;
  return { id, method, args };
}

export function parseReply(payload: unknown): HubReply | null {
  if (!isRecord(payload) || typeof payload.id !== 'string') return null;
  if (payload.ok === true) return { id: payload.id, ok: true, result: payload.result };
  if (payload.ok === false) {
    // A code this page does not know still fails the call, as the catch-all code.
    return { id: payload.id, ok: false, error: isRpcErrorCode(payload.error) ? payload.error : 'error' };
  }
  return null;
}
