import { describe, expect, it } from 'vitest';
import { ApiError, NetworkError } from '../../../../shared/api';
import { ContractError } from '../../../../shared/contract';
import { gotNoAnswer } from './captureFallback';

describe('the brain dump’s fallback to the hub', () => {
  it.each<[string, unknown, boolean]>([
    ['no connection', new NetworkError(new Error('refused')), true],
    ['a time-out', new NetworkError(new Error('timed out after 15000 ms')), true],
    ['a server error', new ApiError(500, 'internal', 'Internal error'), true],
    ['a gateway without envelope', ApiError.fromStatus(503), true],
    ['a refused text', new ApiError(422, 'validation_failed', 'Too long'), false],
    ['a revoked device', new ApiError(401, 'unauthorized', 'No'), false],
    ['a rate limit', new ApiError(429, 'rate_limited', 'Slow down'), false],
    ['an answer that fails its record', new ContractError([{ path: 'captureId', message: 'Required' }]), false],
  ])('%s: %s', (_case, failure, fallback) => {
    expect(gotNoAnswer(failure)).toBe(fallback);
  });
});
