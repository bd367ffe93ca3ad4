import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HubState } from '../../shared/hub';
import { currentLocale, selectLocale } from '../../shared/i18n/locale';
import { serveHub } from '../../shared/rpc';
import { FakeEventBus } from '../../shared/rpc/testing/fakeEventBus';
import { hubBoot } from './hubBoot';
import { fakePlatform, SERVER } from './testing/fakePlatform';

const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  selectLocale('he');
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

/** Boots a hub on a fake bus; `steps` records the desktop and the serving in order. */
function boot(options: Parameters<typeof fakePlatform>[0] & { language?: string } = {}) {
  const fake = fakePlatform(options);
  const bus = new FakeEventBus();
  const events = new EventTarget();
  /** What reached the listeners of a change, in order, with the page language at that moment. */
  const heard: string[] = [];
  const transport = bus.window('hub');
  const serve: typeof serveHub = async (hub, methods) => {
    fake.steps.push('serve');
    await serveHub(hub, methods, {
      listen: transport.listen,
      emit: (event, payload) => {
        if (event === 'hub:state') heard.push(`broadcast ${(payload as HubState).locale} page ${currentLocale()}`);
        return transport.emit(event, payload);
      },
    });
  };
  fake.platform.tokenGet.mockImplementation(async () => {
    fake.steps.push('tokenGet');
    return options.token === undefined ? 'device-token-0123456789' : options.token;
  });
  fake.platform.createTray.mockImplementation(async () => {
    fake.steps.push('createTray');
    return (state: HubState) => void heard.push(`tray ${state.locale} page ${currentLocale()}`);
  });
  const booted = hubBoot(fake.platform, { language: options.language, events, serve });
  return { ...fake, events, booted, heard };
}

describe('hub start-up', () => {
  it.each([
    [{ locale: 'fr' }, 'en-US', 'en'],
    [{}, undefined, 'he'],
    [{}, 'he-IL', 'he'],
    [{ locale: 'en' }, 'he-IL', 'en'],
  ])('with stored %j and the engine language %s starts in %s', async (stored, language, locale) => {
    const { booted, kv } = boot({ stored, token: null, language });
    const hub = await booted;
    expect(kv.get('locale')).toBe(locale);
    expect(hub.snapshot().locale).toBe(locale);
    expect(currentLocale()).toBe(locale);
  });

  it('serves, builds the tray, opens the widgets, restores the session, then opens main when unpaired', async () => {
    const { booted, steps } = boot({ token: null });
    await booted;
    await settle();
    expect(steps).toEqual(['serve', 'createTray', 'syncWidgets', 'tokenGet', 'openMain']);
  });

  it('opens no main window when the session is restored', async () => {
    const { booted, steps, platform } = boot({ stored: { serverUrl: SERVER } });
    const hub = await booted;
    expect(hub.snapshot().paired).toBe(true);
    expect(steps).toEqual(['serve', 'createTray', 'syncWidgets', 'tokenGet']);
    expect(platform.openMain).not.toHaveBeenCalled();
    hub.stop();
  });

  it('applies the language, then broadcasts, then updates the tray, on every change', async () => {
    const fake = boot({ token: null });
    const hub = await fake.booted;
    fake.heard.length = 0;
    hub.useLocale('en');
    expect(fake.heard).toEqual(['broadcast en page en', 'tray en page en']);
  });

  it('goes on without a tray when it cannot be made', async () => {
    const fake = boot({ token: null });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    fake.platform.createTray.mockRejectedValue('no tray host');
    await fake.booted;
    expect(logged).toHaveBeenCalledWith('tray not created', 'no tray host');
    expect(fake.platform.openMain).toHaveBeenCalled();
  });

  it('reconnects at once when the system reports the network back, and does nothing unpaired', async () => {
    const paired = boot();
    const hub = await paired.booted;
    paired.events.dispatchEvent(new Event('online'));
    expect(paired.sockets.attempts).toHaveLength(2);
    hub.stop();

    const unpaired = boot({ token: null });
    await unpaired.booted;
    unpaired.events.dispatchEvent(new Event('online'));
    expect(unpaired.sockets.attempts).toHaveLength(0);
  });
});
