import { describe, expect, it } from 'vitest';
import type { KvStore } from './kvStore';
import { readSignInAccount, storeSignInAccount } from './signInAccount';

const TOKEN = 'device-token-of-this-sign-in-0123456789abcdef';
const USER = '01HV0000000000000000000001';

function store(initial: Record<string, string> = {}): KvStore & { data: Map<string, string> } {
  const data = new Map(Object.entries(initial));
  return { data, get: (k) => data.get(k) ?? null, set: (k, v) => void data.set(k, v), remove: (k) => void data.delete(k) };
}

describe('the account kept with a sign-in', () => {
  it('reads back for the token it was stored with, and for no other', async () => {
    const kv = store();
    await storeSignInAccount(kv, TOKEN, USER);
    expect(await readSignInAccount(kv, TOKEN)).toBe(USER);
    expect(await readSignInAccount(kv, `${TOKEN}x`)).toBeNull();
    expect(kv.data.get('account')).not.toContain(TOKEN);
  });

  it.each([
    ['missing, as an earlier version’s sign-in leaves it', null],
    ['not JSON', '{"userId":'],
    ['without its token digest', JSON.stringify({ userId: USER })],
    ['with a user id that is no text', JSON.stringify({ userId: 7, tokenDigest: 'ab' })],
  ])('names no account when the record is %s', async (_case, stored) => {
    const kv = store(stored === null ? {} : { account: stored });
    expect(await readSignInAccount(kv, TOKEN)).toBeNull();
  });
});
