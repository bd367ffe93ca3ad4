// Whose queued captures these are. A capture belongs to the sign-in it was typed under from the
// moment it is typed; once the server has named that sign-in's account (GET /me), it belongs to
// the account, so a later sign-in of the same account still sends it. Nothing is ever sent under
// a sign-in that cannot be shown to be its own.
import type { QueuedCapture } from './captureOutbox';

/** Marks a capture typed while no one was signed in; the next sign-in on this computer takes it. */
export const SIGNED_OUT = 'signed-out';

/** The account on a server, as GET /me names it. */
export function captureOwner(serverUrl: string, userId: string): string {
  return `${serverUrl} ${userId}`;
}

/**
 * One sign-in on this computer: the server and the device id of its sign-in answer. Sign-out
 * and a refused session remove the stored device id and every sign-in stores a new one, so the
 * tag names one unbroken sign-in. Without a stored device id the tag is unique to the session.
 */
export function signInTag(serverUrl: string, deviceId: string | null, fresh: () => string): string {
  return `${serverUrl} ${deviceId ?? `session ${fresh()}`}`;
}

/** What a session knows of itself: its sign-in at once, its account once GET /me has answered. */
export type CaptureSession = { signIn: string; owner: string | null };

/** May this session send the item? Only its own sign-in's captures and its account's. */
export function isSessionsCapture(item: QueuedCapture, session: CaptureSession): boolean {
  if (item.typedUnder === session.signIn) return true;
  return item.owner !== undefined && item.owner === session.owner;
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
