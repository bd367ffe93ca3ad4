/**
 * Whose queued captures these are: the server and the account on it. Learnt from GET /me, so a
 * new device token for the same account (a fresh sign-in) still finds its earlier captures.
 */
export function captureOwner(serverUrl: string, userId: string): string {
  return `${serverUrl} ${userId}`;
}
