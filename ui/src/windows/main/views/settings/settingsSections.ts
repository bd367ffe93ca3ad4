// The ten sections of the settings view, in their order, with their icons.
import type { Dictionary } from '../../../../shared/i18n';
import type { UpdateSettingsRequest, UserSettings } from '../../../../shared/contract';

export const settingsSections = ['general', 'widgets', 'appearance', 'account', 'telegram', 'reminders', 'calendar', 'memory', 'data', 'about'] as const;
export type SettingsSection = (typeof settingsSections)[number];

export const sectionIcons: Readonly<Record<SettingsSection, string>> = {
  general: '⚙️',
  widgets: '🧩',
  appearance: '🎨',
  account: '👤',
  telegram: '✈️',
  reminders: '🔔',
  calendar: '📅',
  memory: '🧠',
  data: '💾',
  about: 'ℹ️',
};

/** The stored section; anything that is no section key reads as `general`. */
export function readStoredSection(stored: string | null): SettingsSection {
  return settingsSections.find((key) => key === stored) ?? 'general';
}

type NumberSetting = keyof UpdateSettingsRequest & keyof UserSettings;

export type NumberFieldSpec = {
  field: Extract<NumberSetting, 'importantExpireAfterMin' | 'criticalExpireAfterMin' | 'callAfterMin' | 'snoozeShortMin'>;
  label: (t: Dictionary) => string;
  min: number;
  max: number;
  unit: (t: Dictionary) => string;
  range: (t: Dictionary) => string;
};

export const numberFields = {
  importantExpireAfterMin: { field: 'importantExpireAfterMin', label: (t) => t.stopImportant, min: 5, max: 720, unit: (t) => t.stopUnit, range: (t) => t.stopRange },
  criticalExpireAfterMin: { field: 'criticalExpireAfterMin', label: (t) => t.stopCritical, min: 5, max: 720, unit: (t) => t.stopUnit, range: (t) => t.stopRange },
  callAfterMin: { field: 'callAfterMin', label: (t) => t.callAfter, min: 5, max: 120, unit: (t) => t.callAfterUnit, range: (t) => t.callAfterRange },
  snoozeShortMin: { field: 'snoozeShortMin', label: () => '⏰', min: 5, max: 120, unit: (t) => t.snoozeUnit, range: (t) => t.snoozeRange },
} as const satisfies Record<string, NumberFieldSpec>;

/** The steps of the number fields' arrows; any whole number within range is accepted. */
export const numberFieldStep = 5;

export const opacityRange = { min: 40, max: 100, step: 5 } as const;

/** Link-status poll while a Telegram code is shown; it has no time limit. */
export const telegramPollMs = 3000;
/** Calendar-status poll after a connect, for at most `calendarWaitMs`. */
export const calendarPollMs = 3000;
export const calendarWaitMs = 300000;
