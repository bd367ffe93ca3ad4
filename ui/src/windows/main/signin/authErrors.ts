// The text a failed sign-in, sign-up or reset shows; server messages are never shown.
import { ApiError, NetworkError } from '../../../shared/api';
import type { SignInMode } from './signInMode';

export type AuthErrorKey = 'authWrongPassword' | 'authEmailTaken' | 'authTooMany' | 'authBadCode' | 'authCheckFields' | 'pairUnreachable' | 'actionFailed';

const byCode: Readonly<Record<string, AuthErrorKey>> = {
  INVALID_CREDENTIALS: 'authWrongPassword',
  EMAIL_TAKEN: 'authEmailTaken',
  TOO_MANY_ATTEMPTS: 'authTooMany',
  INVALID_CODE: 'authBadCode',
};

/** The text for a form the page refuses itself, worded as the server's refusal of that mode. */
export function refusalKey(mode: SignInMode): AuthErrorKey {
  return mode === 'signIn' ? 'authWrongPassword' : 'authCheckFields';
}

export function authErrorKey(mode: SignInMode, failure: unknown): AuthErrorKey {
  if (failure instanceof NetworkError) return 'pairUnreachable';
  if (!(failure instanceof ApiError)) return 'actionFailed';
  // The code is the server's text: only the table's own codes count, never "constructor" and its kin.
  const known = Object.hasOwn(byCode, failure.code) ? byCode[failure.code] : undefined;
  if (known) return known;
  // A rejected sign-in body can only be a bad address or password; elsewhere the form asks for a check.
  if (failure.code === 'VALIDATION') return refusalKey(mode);
  return failure.status >= 500 ? 'pairUnreachable' : 'actionFailed';
}
