import { useLayoutEffect } from 'preact/hooks';
import { applyLocale, currentLocale, isLocale, selectLocale, type Locale } from '../i18n/locale';

/**
 * The language in force: the hub state's, or the page's own before the first state. The texts
 * switch during the render, so one render never mixes two languages; the document's `lang` and
 * `dir` follow before the browser paints it.
 */
export function useHubLocale(state: { locale?: unknown } | null | undefined): Locale {
  const locale = isLocale(state?.locale) ? state.locale : currentLocale();
  selectLocale(locale);
  useLayoutEffect(() => applyLocale(locale), [locale]);
  return locale;
}
