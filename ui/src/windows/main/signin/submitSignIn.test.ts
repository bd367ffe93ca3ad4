import { describe, expect, it } from 'vitest';
import type { FetchFn } from '../../../shared/api';
import { ID } from '../../../shared/contract/testRecords';
import { readSignInAccount, type KvStore } from '../../../shared/storage';
import type { SignInMode } from './signInMode';
import { submitSignIn, type SignInFields } from './submitSignIn';

const token = 't'.repeat(43);
const authResult = {
  user: { id: ID.user, email: 'ada@example.com', name: null, locale: 'en', plan: 'free', emailVerified: true, createdAt: '2024-03-01T10:00:00Z' },
  deviceId: ID.device,
  token,
};

type Answer = { status: number; body?: unknown } | 'unreachable';

/** Everything the submission touches, in one log: requests, storage writes, the token, completion. */
function world(answer: Answer = { status: 200, body: authResult }, completeFails = false, languageFails = false) {
  const log: string[] = [];
  const requests: { url: string; body: unknown; headers: Record<string, string> }[] = [];
  const stored = new Map<string, string>();
  const kv: KvStore = {
    get: (key) => stored.get(key) ?? null,
    set: (key, value) => {
      log.push(`set ${key}`);
      stored.set(key, value);
    },
    remove: (key) => void stored.delete(key),
  };
  const fetch: FetchFn = async (url, init) => {
    log.push(`request ${url}`);
    requests.push({ url, body: init.body === undefined ? undefined : JSON.parse(init.body), headers: init.headers });
    if (answer === 'unreachable') throw new Error('connection refused');
    return { status: answer.status, text: async () => (answer.body === undefined ? '' : JSON.stringify(answer.body)) };
  };
  const deps = {
    kv,
    fetch,
    locale: 'he' as const,
    userAgent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15',
    storeToken: async (value: string) => void log.push(`token ${value === token ? 'from the answer' : value}`),
    complete: async (value: string) => {
      log.push(value === token ? 'complete with the token' : 'complete');
      if (completeFails) throw new Error('hub did not answer');
    },
    setLocale: async (locale: string) => {
      log.push(`language ${locale}`);
      if (languageFails) throw new Error('hub did not answer');
    },
  };
  return { log, requests, stored, deps };
}

const fields = (over: Partial<SignInFields> = {}): SignInFields => ({
  server: '127.0.0.1:8787',
  email: 'ada@example.com',
  password: 'p',
  name: '',
  code: '',
  ...over,
});

describe('signing in', () => {
  it('sends the typed texts with the device, then stores the token, the address and the device in order', async () => {
    const w = world();
    expect(await submitSignIn('signIn', fields(), w.deps)).toEqual({ kind: 'signedIn' });
    expect(w.requests).toEqual([
      {
        url: 'http://127.0.0.1:8787/api/v1/auth/sign-in',
        body: { email: 'ada@example.com', password: 'p', deviceName: 'Desktop (Linux)', deviceKind: 'desktop' },
        headers: { 'Content-Type': 'application/json' },
      },
    ]);
    expect(w.log).toEqual(['request http://127.0.0.1:8787/api/v1/auth/sign-in', 'token from the answer', 'set serverUrl', 'set deviceId', 'set account', 'language en', 'complete with the token']);
    expect(w.stored.get('serverUrl')).toBe('http://127.0.0.1:8787');
    expect(w.stored.get('deviceId')).toBe(ID.device);
  });

  it('keeps the account of the answer with the sign-in, for its token only', async () => {
    const w = world();
    await submitSignIn('signIn', fields(), w.deps);
    expect(await readSignInAccount(w.deps.kv, token)).toBe(ID.user);
    expect(await readSignInAccount(w.deps.kv, 'u'.repeat(43))).toBeNull();
    expect(w.stored.get('account')).not.toContain(token);
  });

  it.each(['', '   ', 'ftp://files.example.com', 'http://host:99999'])('refuses the address %j before sending anything', async (server) => {
    const w = world();
    expect(await submitSignIn('signIn', fields({ server }), w.deps)).toEqual({ kind: 'failed', error: 'pairBadUrl' });
    expect(w.requests).toEqual([]);
  });

  it.each<[string, Answer, string]>([
    ['a wrong password', { status: 401, body: { error: { code: 'INVALID_CREDENTIALS', message: 'no' } } }, 'authWrongPassword'],
    ['an unreachable server', 'unreachable', 'pairUnreachable'],
    ['an answer of another shape', { status: 200, body: { token: 'short' } }, 'actionFailed'],
  ])('shows %s and stores nothing', async (_case, answer, error) => {
    const w = world(answer);
    expect(await submitSignIn('signIn', fields(), w.deps)).toEqual({ kind: 'failed', error });
    expect(w.stored.size).toBe(0);
  });

  it('keeps the stored token and address when the completion step fails', async () => {
    const w = world({ status: 200, body: authResult }, true);
    expect(await submitSignIn('signIn', fields(), w.deps)).toEqual({ kind: 'failed', error: 'actionFailed' });
    expect(w.stored.get('serverUrl')).toBe('http://127.0.0.1:8787');
    expect(w.log).toContain('token from the answer');
  });
});

describe("the account's language", () => {
  it.each([
    ['the same as the form', 'he', false, ['set deviceId', 'set account', 'complete with the token']],
    ['another one', 'en', false, ['set deviceId', 'set account', 'language en', 'complete with the token']],
    ['another one, not taken', 'en', true, ['set deviceId', 'set account', 'language en', 'complete with the token']],
  ] as const)('%s is made the app\'s before the session starts', async (_case, locale, languageFails, tail) => {
    const w = world({ status: 200, body: { ...authResult, user: { ...authResult.user, locale } } }, false, languageFails);
    expect(await submitSignIn('signIn', fields(), w.deps)).toEqual({ kind: 'signedIn' });
    expect(w.log.slice(-tail.length)).toEqual(tail);
  });
});

describe('signing up', () => {
  it.each([
    ['a name of blanks is left out', '   ', {}],
    ['a name is sent as typed, blanks included', ' Ada ', { name: ' Ada ' }],
  ])('%s', async (_case, name, sent) => {
    const w = world({ status: 201, body: authResult });
    await submitSignIn('signUp', fields({ name, password: 'long enough' }), w.deps);
    expect(w.requests[0]?.body).toEqual({
      email: 'ada@example.com',
      password: 'long enough',
      deviceName: 'Desktop (Linux)',
      deviceKind: 'desktop',
      ...sent,
      locale: 'he',
    });
  });

  it('owes onboarding before the token is stored', async () => {
    const w = world({ status: 201, body: authResult });
    await submitSignIn('signUp', fields({ password: 'long enough' }), w.deps);
    expect(w.log.slice(1)).toEqual(['set onboarding', 'token from the answer', 'set serverUrl', 'set deviceId', 'set account', 'language en', 'complete with the token']);
    expect(w.stored.get('onboarding')).toBe('pending');
  });
});

describe('password reset', () => {
  it.each<[SignInMode, string, unknown, unknown]>([
    ['forgot', '/auth/forgot-password', { email: 'ada@example.com' }, { kind: 'moved', mode: 'reset', status: 'authCodeSent' }],
    [
      'reset',
      '/auth/reset-password',
      { email: 'ada@example.com', code: '123456', password: 'new password' },
      { kind: 'moved', mode: 'signIn', status: 'authPasswordChanged' },
    ],
  ])('%s sends its request and moves on', async (mode, path, body, outcome) => {
    const w = world({ status: 204 });
    expect(await submitSignIn(mode, fields({ code: '123456', password: 'new password' }), w.deps)).toEqual(outcome);
    expect(w.requests).toEqual([{ url: `http://127.0.0.1:8787/api/v1${path}`, body, headers: { 'Content-Type': 'application/json' } }]);
    expect(w.stored.size).toBe(0);
  });

  it.each<[SignInMode, string, string]>([
    ['reset', 'seven c', 'authCheckFields'],
    ['signUp', 'seven c', 'authCheckFields'],
    ['signIn', '', 'authWrongPassword'],
  ])('%s refuses the password %j before sending anything', async (mode, password, error) => {
    const w = world();
    expect(await submitSignIn(mode, fields({ code: '123456', password }), w.deps)).toEqual({ kind: 'failed', error });
    expect(w.requests).toEqual([]);
  });

  it('names a wrong code, and a rejected body asks to check the fields', async () => {
    const bad = world({ status: 400, body: { error: { code: 'INVALID_CODE', message: 'no' } } });
    expect(await submitSignIn('reset', fields({ code: '1', password: 'new password' }), bad.deps)).toEqual({ kind: 'failed', error: 'authBadCode' });
    const invalid = world({ status: 422, body: { error: { code: 'VALIDATION', message: 'no' } } });
    expect(await submitSignIn('forgot', fields(), invalid.deps)).toEqual({ kind: 'failed', error: 'authCheckFields' });
  });
});
