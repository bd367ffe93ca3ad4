// The page's current language. Each window holds its own; the hub state keeps them in step.
import type { Locale } from '../contract/vocabularies';
import type { Dictionary } from './dictionaryType';
import { isLocale, markLanguage } from './direction';
import { englishRecord } from './en';
import { hebrewRecord } from './he';

export type { Locale };
export { isLocale };

/** The records are constants: a caller that changed one would change every later read. */
function freezeRecord(record: Dictionary): Dictionary {
  for (const entry of Object.values(record)) if (typeof entry === 'object') Object.freeze(entry);
  return Object.freeze(record);
}

// Each record is made when first read: a page builds only the languages it shows. Making the
// second of two records of one shape costs the engine several times what the first did.
const makers: Readonly<Record<Locale, () => Dictionary>> = { he: hebrewRecord, en: englishRecord };
const records: Partial<Record<Locale, Dictionary>> = {};

let current: Locale = 'he';

/** The page's language: Hebrew until the first switch. */
export function currentLocale(): Locale {
  return current;
}

/** The whole record of a language. */
export function recordOf(locale: Locale): Dictionary {
  return (records[locale] ??= freezeRecord(makers[locale]()));
}

/** Switches the texts only; for the render that must read them before the document follows. */
export function selectLocale(locale: Locale): void {
  current = locale;
}

function documentRoot(): Element | null {
  return typeof document === 'undefined' ? null : document.documentElement;
}

/** Makes the language current and sets the document's `lang` and `dir` to match it. */
export function applyLocale(locale: Locale, root: Element | null = documentRoot()): void {
  selectLocale(locale);
  if (root) markLanguage(locale, root);
}

/**
 * The language for the browser's reported language: Hebrew for he or iw (alone or with a
 * region) and when nothing is reported, English for everything else.
 */
export function detectLocale(language?: string | null): Locale {
  const text = (language ?? '').trim();
  if (text === '') return 'he';
  return /^(he|iw)(?![A-Za-z0-9_])/i.test(text) ? 'he' : 'en';
}
