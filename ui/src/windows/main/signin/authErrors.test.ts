import { describe, expect, it } from 'vitest';
import { ApiError, NetworkError } from '../../../shared/api';
import { ContractError } from '../../../shared/contract/check';
import { authErrorKey } from './authErrors';
import type { SignInMode } from './signInMode';

const api = (status: number, code: string) => new ApiError(status, code, 'server words');
const everyMode: SignInMode[] = ['signIn', 'signUp', 'forgot', 'reset'];

describe('authErrorKey', () => {
  it.each([
    [api(401, 'INVALID_CREDENTIALS'), 'authWrongPassword'],
    [api(409, 'EMAIL_TAKEN'), 'authEmailTaken'],
    [api(429, 'TOO_MANY_ATTEMPTS'), 'authTooMany'],
    [api(400, 'INVALID_CODE'), 'authBadCode'],
    [api(503, 'MAINTENANCE'), 'pairUnreachable'],
    [api(500, 'HTTP'), 'pairUnreachable'],
    [api(400, 'SOMETHING_ELSE'), 'actionFailed'],
    [api(404, 'HTTP'), 'actionFailed'],
    [new NetworkError('refused'), 'pairUnreachable'],
    [new Error('token store failed'), 'actionFailed'],
    ['hub call failed', 'actionFailed'],
  ])('%s reads the same in every mode: %s', (failure, key) => {
    for (const mode of everyMode) expect(authErrorKey(mode, failure)).toBe(key);
  });

  it.each([
    ['signIn', 'authWrongPassword'],
    ['signUp', 'authCheckFields'],
    ['forgot', 'authCheckFields'],
    ['reset', 'authCheckFields'],
  ] as const)('VALIDATION in %s gives %s', (mode, key) => {
    expect(authErrorKey(mode, api(422, 'VALIDATION'))).toBe(key);
  });

  it.each(['constructor', 'toString', '__proto__', 'hasOwnProperty'])('reads the code %j as no known code', (code) => {
    expect(authErrorKey('signUp', api(400, code))).toBe('actionFailed');
    expect(authErrorKey('signUp', api(503, code))).toBe('pairUnreachable');
  });

  it('takes an answer that does not fit its record as a plain failure', () => {
    expect(authErrorKey('signIn', new ContractError([]))).toBe('actionFailed');
  });
});
