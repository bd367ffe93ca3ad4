// Which sign-in a window shows. The hub names each sign-in it holds, once, with a name no other
// sign-in of this run shares, and states it in its state (`signIn`); every window takes that name
// from the state instead of making one of its own, so text a window took can say whose it is, and
// a window never names a sign-in the hub did not hold.

/** What a window passes with a text: the name of the sign-in it took it under, or null while nobody was signed in. */
export type SignInName = string | null;

/** What a window follows of the hub state. */
export type SessionView = { paired: boolean; signIn?: string | null };

/** The sign-in the window shows, by the hub's name for it; null while nobody is signed in. */
export function signInShown(session: SessionView | null | undefined): SignInName {
  return session?.paired ? (session.signIn ?? null) : null;
}

/** A window's key for what it shows: "unpaired", or the sign-in by its name. */
export function sessionKey(session: SessionView | null | undefined): string {
  return session?.paired ? `paired ${session.signIn ?? ''}` : 'unpaired';
}
