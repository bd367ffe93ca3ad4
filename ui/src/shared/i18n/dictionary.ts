import type { Dictionary } from './dictionaryType';
import { currentLocale, recordOf } from './locale';

/**
 * The texts of the current language. It holds nothing itself: every read returns the entry of
 * the language in force at that moment, so callers read at render time.
 */
export const dictionary: Dictionary = new Proxy({} as Dictionary, {
  get(_target, key) {
    return Reflect.get(recordOf(currentLocale()), key);
  },
  has(_target, key) {
    return key in recordOf(currentLocale());
  },
  ownKeys() {
    return Reflect.ownKeys(recordOf(currentLocale()));
  },
  getOwnPropertyDescriptor(_target, key) {
    const descriptor = Reflect.getOwnPropertyDescriptor(recordOf(currentLocale()), key);
    return descriptor && { ...descriptor, configurable: true };
  },
});
