// The hub state at start, read from the shared store, and the readers of its stored values.
import type { NowNext } from '../../shared/contract';
import { parseAppearance } from '../../shared/design/appearance';
import type { HubState } from '../../shared/hub';
import { isLocale } from '../../shared/i18n/locale';
import { initialLiveState } from '../../shared/live/liveState';
import { readDecimal, readJson, storageKeys, type KvStore } from '../../shared/storage';
import { parseWidgets } from '../../shared/widgets';

export const MIN_OPACITY = 0.4;
export const DEFAULT_SNOOZE_SHORT_MIN = 15;

export function clampOpacity(value: number): number {
  return Math.min(1, Math.max(MIN_OPACITY, value));
}

export function readOpacity(text: string | null): number {
  const value = readDecimal(text);
  return Number.isFinite(value) ? clampOpacity(value) : 1;
}

export function readSnoozeShortMin(text: string | null): number {
  const value = readDecimal(text);
  return Number.isInteger(value) ? value : DEFAULT_SNOOZE_SHORT_MIN;
}

/**
 * The last snapshot received live, when it still passes the record check. The records load only
 * when a snapshot is stored: a hub that starts signed out has none.
 */
export async function readCachedSnapshot(kv: KvStore): Promise<NowNext | null> {
  if (kv.get(storageKeys.nowNextCache) === null) return null;
  const { check, NowNext } = await import('../../shared/contract');
  return readJson(kv, storageKeys.nowNextCache, (value) => {
    const checked = check(NowNext, value);
    if (!checked.ok) throw checked.error;
    return checked.value;
  });
}

/**
 * The start values of every field; `queued` is the length of the stored capture queue, `snapshot`
 * the stored one that passed its check.
 */
export function storedHubState(kv: KvStore, now: number, queued: number, snapshot: NowNext | null): HubState {
  const locale = kv.get(storageKeys.locale);
  return {
    paired: false,
    serverUrl: kv.get(storageKeys.serverUrl) || null,
    signIn: null,
    live: initialLiveState(now, snapshot),
    clickThrough: false,
    opacity: readOpacity(kv.get(storageKeys.opacity)),
    quietUntil: null,
    queued,
    snoozeShortMin: readSnoozeShortMin(kv.get(storageKeys.snoozeShortMin)),
    breakdownRequest: null,
    locale: isLocale(locale) ? locale : 'he',
    appearance: parseAppearance(kv.get(storageKeys.appearance)),
    mainRequest: null,
    widgets: parseWidgets(kv.get(storageKeys.widgets)),
  };
}
