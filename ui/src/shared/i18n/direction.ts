// Each language's writing direction, as its record's `dir` gives it, and the marks a document's
// root takes for a language: known without loading or making the records, for a page that marks
// its root before it draws anything.
import type { Locale } from '../contract/vocabularies';
import type { TextDirection } from './formatHelpers';

export const localeDirection: Readonly<Record<Locale, TextDirection>> = { he: 'rtl', en: 'ltr' };

export function isLocale(value: unknown): value is Locale {
  return value === 'he' || value === 'en';
}

/** Sets the element's `lang` and `dir` to the language's. */
export function markLanguage(locale: Locale, root: Element): void {
  root.setAttribute('lang', locale);
  root.setAttribute('dir', localeDirection[locale]);
}
