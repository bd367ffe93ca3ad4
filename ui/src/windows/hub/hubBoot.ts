// The hub's start-up, once per process when its page has loaded.
import { detectLocale, isLocale, applyLocale, currentLocale } from '../../shared/i18n/locale';
import { serveHub } from '../../shared/rpc';
import { storageKeys } from '../../shared/storage';
import { HubService } from './hubService';
import type { HubPlatform } from './hubPlatform';
import { remoteSurface } from './remoteSurface';
import { readCachedSnapshot } from './storedHubState';

export type BootOptions = {
  /** The web engine's language setting. */
  language: string | undefined;
  /** Where the system's network-back event is heard. */
  events: Pick<EventTarget, 'addEventListener'>;
  serve?: typeof serveHub;
};

export async function hubBoot(platform: HubPlatform, options: BootOptions): Promise<HubService> {
  if (!isLocale(platform.kv.get(storageKeys.locale))) platform.kv.set(storageKeys.locale, detectLocale(options.language));

  const hub = new HubService(platform, await readCachedSnapshot(platform.kv));

  // The hub's own texts (notifications, tray) follow the state's language.
  applyLocale(hub.snapshot().locale);
  hub.subscribe((state) => {
    if (state.locale !== currentLocale()) applyLocale(state.locale);
  });

  await (options.serve ?? serveHub)(hub, remoteSurface(hub));

  try {
    const updateTray = await platform.createTray(hub);
    updateTray(hub.snapshot());
    hub.subscribe(updateTray);
  } catch (failure) {
    console.error('tray not created', failure);
  }

  options.events.addEventListener('online', () => hub.reconnectNow());
  await hub.showWidgets();
  await hub.init();
  if (!hub.snapshot().paired) void platform.openMain().catch(() => undefined);
  return hub;
}
