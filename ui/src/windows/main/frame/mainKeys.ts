// The main window's own keys in the shared local store, beside the shared keys.
export const mainKeys = {
  mainTab: 'mainTab',
  settingsSection: 'settingsSection',
  taskGrouping: 'taskGrouping',
  focusPaused: 'focusPaused',
  focusStep: 'focusStep',
  focusBreakUntil: 'focusBreakUntil',
  deletedAccount: 'deletedAccount',
} as const;

export type MainKey = keyof typeof mainKeys;

/** What belongs to the signed-in account rather than to this computer: gone at sign-out. */
export const accountKeys: readonly MainKey[] = ['focusPaused', 'focusStep', 'focusBreakUntil', 'deletedAccount'];
