import { describe, expect, it } from 'vitest';
import { ApiError, NetworkError } from '../api/errors';
import { RpcError, rpcErrorCode } from './rpcError';

describe('rpcErrorCode', () => {
  it.each([
    ['an RpcError keeps its code', new RpcError('conflict'), 'conflict'],
    ['no answer from the server', new NetworkError(new TypeError('refused')), 'network'],
    ['404', new ApiError(404, 'not_found', 'gone'), 'not_found'],
    ['409', new ApiError(409, 'conflict', 'busy'), 'conflict'],
    ['401', new ApiError(401, 'unauthorized', 'who'), 'unauthorized'],
    ['500', new ApiError(500, 'internal', 'boom'), 'error'],
    ['an error status without envelope', ApiError.fromStatus(502), 'error'],
    ['the hub refusing an unpaired call', new Error('not paired'), 'error'],
    ['a broadcast failure text', 'event emit failed', 'error'],
    ['nothing at all', undefined, 'error'],
  ])('%s', (_case, failure, code) => {
    expect(rpcErrorCode(failure)).toBe(code);
  });

  it('carries the code as its message', () => {
    const e = new RpcError('network');
    expect(e.message).toBe('network');
    expect(e.name).toBe('RpcError');
  });
});
