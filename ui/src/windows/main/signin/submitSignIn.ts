// One submission of the sign-in form: the mode's request on a client without token, then for
// a sign-in or sign-up the storage writes in their order and the completion step.
import { normaliseServerUrl, type FetchFn } from '../../../shared/api';
import type { AuthResult, Locale } from '../../../shared/contract';
import { storageKeys, storeSignInAccount, type KvStore } from '../../../shared/storage';
import { authErrorKey, refusalKey, type AuthErrorKey } from './authErrors';
import { deviceName } from './deviceName';
import { passwordMinimum, type SignInMode } from './signInMode';

export type SignInFields = { server: string; email: string; password: string; name: string; code: string };

export type SubmitDeps = {
  kv: KvStore;
  storeToken: (token: string) => Promise<unknown>;
  fetch: FetchFn;
  locale: Locale;
  userAgent: string;
  /** The root's completion step after a sign-in or sign-up (given the token just stored): the hub starts the session. */
  complete: (token: string) => Promise<void>;
  /** Makes a language the app's; before the session starts, a local change only. */
  setLocale: (locale: Locale) => Promise<unknown>;
};

export type SubmitOutcome =
  | { kind: 'signedIn' }
  /** A code was sent, or the password changed: the form moves on with a status line. */
  | { kind: 'moved'; mode: SignInMode; status: 'authCodeSent' | 'authPasswordChanged' }
  | { kind: 'failed'; error: AuthErrorKey | 'pairBadUrl' };

const hasText = (text: string) => text.trim() !== '';

async function signedIn(result: AuthResult, origin: string, deps: SubmitDeps): Promise<SubmitOutcome> {
  await deps.storeToken(result.token);
  deps.kv.set(storageKeys.serverUrl, origin);
  deps.kv.set(storageKeys.deviceId, result.deviceId);
  // The hub knows whose captures it queues from the first one, without asking the server.
  await storeSignInAccount(deps.kv, result.token, result.user.id);
  // The account's language wins. Taken from the answer before the session starts, the shell's
  // first picture is already in it, not in the form's language until the hub asks the server.
  if (result.user.locale !== deps.locale) await deps.setLocale(result.user.locale).catch(() => undefined);
  await deps.complete(result.token);
  return { kind: 'signedIn' };
}

export async function submitSignIn(mode: SignInMode, fields: SignInFields, deps: SubmitDeps): Promise<SubmitOutcome> {
  const origin = normaliseServerUrl(fields.server);
  if (origin === null) return { kind: 'failed', error: 'pairBadUrl' };
  // The form's own length rule holds only for what was typed in that mode: a password typed
  // under sign-in stays in the field when the mode changes. The rule is checked here as well.
  if (fields.password.length < passwordMinimum(mode)) return { kind: 'failed', error: refusalKey(mode) };
  const device = { deviceName: deviceName(deps.userAgent), deviceKind: 'desktop' as const };
  try {
    // The client and the contract it checks answers with come with the first submission (or
    // while the form is typed in): a signed-out window does not load them at start.
    const { ApiClient } = await import('../../../shared/api/client');
    const api = new ApiClient(origin, null, deps.fetch);
    switch (mode) {
      case 'signIn':
        return await signedIn(await api.signIn({ email: fields.email, password: fields.password, ...device }), origin, deps);
      case 'signUp': {
        const result = await api.signUp({
          email: fields.email,
          password: fields.password,
          ...device,
          ...(hasText(fields.name) ? { name: fields.name } : {}),
          locale: deps.locale,
        });
        deps.kv.set(storageKeys.onboarding, 'pending');
        return await signedIn(result, origin, deps);
      }
      case 'forgot':
        await api.forgotPassword(fields.email);
        return { kind: 'moved', mode: 'reset', status: 'authCodeSent' };
      case 'reset':
        await api.resetPassword({ email: fields.email, code: fields.code, password: fields.password });
        return { kind: 'moved', mode: 'signIn', status: 'authPasswordChanged' };
    }
  } catch (failure) {
    return { kind: 'failed', error: authErrorKey(mode, failure) };
  }
}
