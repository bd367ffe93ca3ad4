// Which sign-in a window shows. Every window names it the same way, from the hub state and the
// device id its sign-in stored (each sign-in stores a new one, a sign-out removes it), and the
// hub knows each of its sessions by the same name: so text a window took can say whose it is.

/** What a window saw of the sign-in when it took a text. */
export type SignInSeen = { paired: boolean; serverUrl: string | null; deviceId: string | null };

/** The name of a sign-in, or "unpaired" while nobody is signed in. */
export function signInName(seen: SignInSeen): string {
  return seen.paired ? `paired ${seen.serverUrl ?? ''} ${seen.deviceId ?? ''}` : 'unpaired';
}
