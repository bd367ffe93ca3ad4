/** The shared keys of the local key-value store; every window of the one origin sees them. */
export const storageKeys = {
  serverUrl: 'serverUrl',
  deviceId: 'deviceId',
  nowNextCache: 'nowNextCache',
  captureQueue: 'captureQueue',
  opacity: 'opacity',
  snoozeShortMin: 'snoozeShortMin',
  autostartInitialised: 'autostartInitialised',
  locale: 'locale',
  appearance: 'appearance',
  widgets: 'widgets',
  onboarding: 'onboarding',
  /** The account of the sign-in held, beside it from the moment it is made (signInAccount). */
  account: 'account',
} as const;

export type StorageKey = keyof typeof storageKeys;
