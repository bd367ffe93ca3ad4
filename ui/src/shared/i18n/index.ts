export { dictionary } from './dictionary';
export type { Dictionary } from './dictionaryType';
export { applyLocale, currentLocale, detectLocale, isLocale, selectLocale, recordOf, type Locale } from './locale';
export { shownSnoozePresets, type ShownSnoozePreset, type DayPart, type TextDirection } from './formatHelpers';
export type { RecurrenceSpec, RecurrenceDay } from './repeatText';
