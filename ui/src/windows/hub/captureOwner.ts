// Whose queued captures these are. A capture belongs to its account from the moment it is typed:
// the account is stored with the sign-in when it is made, so a later sign-in of the same account
// sends it whatever the server's address looked like. A sign-in made without that record (by an
// earlier version) knows its account only once GET /me has answered, and keeps it from then on;
// until then its captures belong to the sign-in they were typed under. Nothing is ever sent under
// a sign-in that cannot be shown to be its own.
import type { QueuedCapture } from './captureOutbox';

/** Marks a capture typed while no one was signed in; the next sign-in on this computer takes it. */
export const SIGNED_OUT = 'signed-out';

/**
 * The account an owner names: its user id. Queues of an earlier version wrote the server before
 * it ("https://host 01H…"); a user id names one account on any address of its server.
 */
export function accountOf(owner: string): string {
  return owner.slice(owner.lastIndexOf(' ') + 1);
}

/**
 * One sign-in on this computer: the server and the device id of its sign-in answer. The stored
 * device id goes with the device token at sign-out or when the server refuses the session, and
 * every sign-in stores a new one, so the tag names one unbroken sign-in. Without a device id it is
 * a tag of its own. The tag is also the sign-in's name in the hub state, by which windows say
 * whose a text is.
 */
export function signInTag(serverUrl: string, deviceId: string | null, fresh: () => string): string {
  return `${serverUrl} ${deviceId ?? `session ${fresh()}`}`;
}

/**
 * What a sign-in knows of itself: its tag at once; its account (user id) from its stored record,
 * or once GET /me has answered.
 */
export type CaptureSession = { signIn: string; account: string | null };

/** May this sign-in send the item? Only what was typed under it, and its account's. */
export function isSessionsCapture(item: QueuedCapture, session: CaptureSession): boolean {
  if (item.typedUnder === session.signIn) return true;
  return item.owner !== undefined && item.owner === session.account;
}

const CROCKFORD = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';

/** The creation time a ULID carries in its first ten characters, in epoch milliseconds. */
export function ulidTime(id: string): number | null {
  if (!/^[0-7][0-9A-HJKMNP-TV-Z]{25}$/.test(id)) return null;
  let ms = 0;
  for (const char of id.slice(0, 10)) ms = ms * 32 + CROCKFORD.indexOf(char);
  return ms;
}

/**
 * Which sign-in an unclaimed capture falls to when a session starts:
 * - typed signed out: to this session, the first sign-in after it was typed;
 * - stored by an earlier version without any owner: to this session only when it was typed
 *   after this sign-in was made (the device id's ULID time), as the stored device id proves no
 *   sign-out came between; otherwise it waits, never sent under a guess.
 */
export function claimsUnowned(item: QueuedCapture, deviceId: string | null): boolean {
  if (item.owner !== undefined) return false;
  if (item.typedUnder === SIGNED_OUT) return true;
  if (item.typedUnder !== undefined || deviceId === null) return false;
  const signedInAt = ulidTime(deviceId);
  const typedAt = Date.parse(item.queuedAt);
  return signedInAt !== null && Number.isFinite(typedAt) && typedAt >= signedInAt;
}
