// Each language's writing direction, as its record's `dir` gives it: known without loading or
// making the records, for a page that marks its root before it draws anything.
import type { Locale } from '../contract/vocabularies';
import type { TextDirection } from './formatHelpers';

export const localeDirection: Readonly<Record<Locale, TextDirection>> = { he: 'rtl', en: 'ltr' };
