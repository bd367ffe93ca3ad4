/** The four things the sign-in form can do. */
export const signInModes = ['signIn', 'signUp', 'forgot', 'reset'] as const;
export type SignInMode = (typeof signInModes)[number];
