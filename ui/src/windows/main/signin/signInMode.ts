/** The four things the sign-in form can do. */
export const signInModes = ['signIn', 'signUp', 'forgot', 'reset'] as const;
export type SignInMode = (typeof signInModes)[number];

/** The shortest password a mode sends; `forgot` sends none. */
export function passwordMinimum(mode: SignInMode): number {
  if (mode === 'forgot') return 0;
  return mode === 'signIn' ? 1 : 8;
}
