import { describe, expect, it } from 'vitest';
import type { QueuedCapture } from './captureOutbox';
import { accountOf, claimsUnowned, isSessionsCapture, SIGNED_OUT, ulidTime } from './captureOwner';

const DEVICE = '01ARZ3NDEKTSV4RRFFQ69G5FAV'; // made at 1469922850259 ms (2016-07-30T23:54:10.259Z)
const item = (over: Partial<QueuedCapture>): QueuedCapture => ({ key: 'k-00000001', text: 'milk', queuedAt: '2016-07-31T00:00:00.000Z', ...over });

describe('ulidTime', () => {
  it.each<[string, number | null]>([
    [DEVICE, 1469922850259],
    ['00000000000000000000000000', 0],
    ['01arz3ndektsv4rrffq69g5fav', null],
    ['81ARZ3NDEKTSV4RRFFQ69G5FAV', null],
    ['01ARZ3NDEKTSV4RRFFQ69G5FA', null],
    ['01ARZ3NDEKTSV4RRFFQ69G5FAU', null],
  ])('of %s is %s', (id, time) => {
    expect(ulidTime(id)).toBe(time);
  });
});

describe('accountOf', () => {
  it.each([
    ['01HV0000000000000000000001', '01HV0000000000000000000001'],
    ['https://a.test 01HV0000000000000000000001', '01HV0000000000000000000001'],
    ['http://127.0.0.1:8787 01HV0000000000000000000001', '01HV0000000000000000000001'],
  ])('of %s is %s: the user id, with or without the server an earlier queue wrote before it', (owner, account) => {
    expect(accountOf(owner)).toBe(account);
  });
});

describe('which session may send a capture', () => {
  const session = { signIn: 'https://a.test D1', account: 'U1' };
  it.each<[string, Partial<QueuedCapture>, boolean]>([
    ['typed under its sign-in', { typedUnder: 'https://a.test D1' }, true],
    ['of its account, typed under another sign-in', { typedUnder: 'https://a.test D0', owner: 'U1' }, true],
    ['of its account, typed under a sign-in at another address of the server', { typedUnder: 'http://10.0.0.5:80 D0', owner: 'U1' }, true],
    ['of another account', { typedUnder: 'https://a.test D2', owner: 'U2' }, false],
    ['typed under another sign-in whose account is unknown', { typedUnder: 'https://a.test D2' }, false],
    ['typed signed out and not yet taken by a sign-in', { typedUnder: SIGNED_OUT }, false],
    ['stored by an earlier version without owner', {}, false],
  ])('%s: %s', (_case, over, may) => {
    expect(isSessionsCapture(item(over), session)).toBe(may);
  });
});

describe('what a starting session takes', () => {
  it.each<[string, Partial<QueuedCapture>, string | null, boolean]>([
    ['a capture typed signed out', { typedUnder: SIGNED_OUT }, DEVICE, true],
    ['a capture typed signed out, without a stored device id', { typedUnder: SIGNED_OUT }, null, true],
    ['an older one typed after this sign-in was made', {}, DEVICE, true],
    ['an older one typed before this sign-in was made', { queuedAt: '2016-07-30T00:00:00.000Z' }, DEVICE, false],
    ['an older one, without a stored device id', {}, null, false],
    ['an older one with an unreadable time', { queuedAt: 'yesterday' }, DEVICE, false],
    ['one of another sign-in', { typedUnder: 'https://a.test D2' }, DEVICE, false],
    ['one with an account', { owner: 'U2' }, DEVICE, false],
  ])('%s: %s', (_case, over, deviceId, claims) => {
    expect(claimsUnowned(item(over), deviceId)).toBe(claims);
  });
});
