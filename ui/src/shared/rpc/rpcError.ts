import { ApiError, NetworkError } from '../api/errors';
import { isOneOf } from '../untyped';

/** The only forms in which a failure crosses from one window to another. */
export const rpcErrorCodes = ['network', 'not_found', 'conflict', 'unauthorized', 'error'] as const;
export type RpcErrorCode = (typeof rpcErrorCodes)[number];

export function isRpcErrorCode(value: unknown): value is RpcErrorCode {
  return isOneOf(rpcErrorCodes, value);
}

/** A failed hub call; its message is the code itself. */
export class RpcError extends Error {
  override readonly name = 'RpcError';
  readonly code: RpcErrorCode;

  constructor(code: RpcErrorCode) {
    super(code);
    this.code = code;
  }
}

const codeByStatus: Readonly<Record<number, RpcErrorCode>> = {
  401: 'unauthorized',
  404: 'not_found',
  409: 'conflict',
};

/** Classifies hub and REST failures alike, so every page tells failures apart in one way. */
export function rpcErrorCode(failure: unknown): RpcErrorCode {
  if (failure instanceof RpcError) return failure.code;
  if (failure instanceof NetworkError) return 'network';
  if (failure instanceof ApiError) return codeByStatus[failure.status] ?? 'error';
  return 'error';
}
