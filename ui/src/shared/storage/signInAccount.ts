// The account a sign-in belongs to, kept with it from the moment it is made: the user of the
// sign-in answer, tied to that sign-in's device token by the token's digest. A record that some
// other sign-in left behind (an earlier version's sign-in writes none) names no account.
import { isRecord } from '../untyped';
import { readJson, type KvStore } from './kvStore';
import { storageKeys } from './storageKeys';

type StoredAccount = { userId: string; tokenDigest: string };

function checkAccount(value: unknown): StoredAccount {
  if (!isRecord(value) || typeof value.userId !== 'string' || typeof value.tokenDigest !== 'string') throw new TypeError('not an account');
  return { userId: value.userId, tokenDigest: value.tokenDigest };
}

/** SHA-256 of the token as hex: it names the token without holding it. */
async function tokenDigest(token: string): Promise<string> {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(token)));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/**
 * Stores the account beside the sign-in of this token, unless `stillHeld` says by then that the
 * sign-in has gone; never fails: without the record the account is asked of the server.
 */
export async function storeSignInAccount(kv: KvStore, token: string, userId: string, stillHeld: () => boolean = () => true): Promise<void> {
  try {
    const record = JSON.stringify({ userId, tokenDigest: await tokenDigest(token) });
    if (stillHeld()) kv.set(storageKeys.account, record);
  } catch {
    if (stillHeld()) kv.remove(storageKeys.account);
  }
}

/** The user id stored with the sign-in of this token, or null when the record is missing, unreadable or another sign-in's. */
export async function readSignInAccount(kv: KvStore, token: string): Promise<string | null> {
  const stored = readJson(kv, storageKeys.account, checkAccount);
  if (!stored) return null;
  try {
    return stored.tokenDigest === (await tokenDigest(token)) ? stored.userId : null;
  } catch {
    return null;
  }
}
