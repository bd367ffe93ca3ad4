// The notification-area icon and its menu. Its texts, tooltip, check mark and quiet item follow
// the hub state through the updater, which asks the tray service only for what differs.
import { desktopBridge } from '../../shared/bridge/desktopBridge';
import { activeQuietUntil, type HubState } from '../../shared/hub';
import { dictionary, type Locale } from '../../shared/i18n';
import { formatTime } from '../../shared/time';
import { trayHost, type TrayHost } from './trayHost';

export const trayId = 'vantic-tray';
export const quietMinutes = 60;

/** What the tray acts on: the hub service inside the hub page. */
export type TrayHub = {
  snapshot(): HubState;
  setClickThrough(on: boolean): Promise<void>;
  quiet(minutes: number): Promise<void>;
};

export type TrayDeps = {
  host: TrayHost;
  openWindow: (label: string) => Promise<unknown>;
  quitApp: () => Promise<unknown>;
  now: () => number;
};

const defaultDeps: TrayDeps = {
  host: trayHost,
  openWindow: desktopBridge.openWindow,
  quitApp: desktopBridge.quitApp,
  now: () => Date.now(),
};

/** What the tray shows now, so that the updater changes only what differs. */
type Shown = { title: string; clickThrough: boolean; quietUntil: string | null; locale: Locale };

type Items = { open: number; capture: number; clickThrough: number; quiet: number; quit: number };

const ignore = () => undefined;
// Longer delays fire at once.
const maxTimerMs = 2 ** 31 - 1;

function tooltipOf(state: HubState): string {
  return dictionary.trayTooltip(state.live.nowNext?.now?.title ?? null);
}

function quietText(until: string | null): string {
  return until === null ? dictionary.trayQuiet : dictionary.trayQuietOn(formatTime(until));
}

async function makeItems(host: TrayHost, state: HubState): Promise<Items & { separator: number }> {
  return {
    open: await host.newItem('item', { id: 'open', text: dictionary.trayOpen }),
    capture: await host.newItem('item', { id: 'capture', text: dictionary.trayCapture }),
    clickThrough: await host.newItem('check', { id: 'click-through', text: dictionary.trayClickThrough, checked: state.clickThrough }),
    quiet: await host.newItem('item', { id: 'quiet', text: dictionary.trayQuiet }),
    separator: await host.newItem('separator'),
    quit: await host.newItem('item', { id: 'quit', text: dictionary.trayQuit }),
  };
}

/**
 * Builds the tray (removing one left by an earlier load of the hub page) and answers its updater.
 * The dictionary must already be in the state's language whenever the updater runs.
 */
export async function createTray(hub: TrayHub, deps: TrayDeps = defaultDeps): Promise<(state: HubState) => void> {
  const { host } = deps;
  await host.removeTray(trayId).catch(ignore);
  const initial = hub.snapshot();
  const items = await makeItems(host, initial);
  const menu = await host.newMenu([items.open, items.capture, items.clickThrough, items.quiet, items.separator, items.quit]);
  const icon = await host.defaultWindowIcon().catch(() => null);
  const tray = await host.newTray({ id: trayId, menu, tooltip: dictionary.trayTooltip(), ...(icon === null ? {} : { icon }) });

  const shown: Shown = { title: '', clickThrough: false, quietUntil: null, locale: initial.locale };
  let quietEnd: ReturnType<typeof setTimeout> | undefined;

  const update = (state: HubState): void => {
    const languageChanged = state.locale !== shown.locale;
    if (languageChanged) {
      host.setText(items.open, dictionary.trayOpen).catch(ignore);
      host.setText(items.capture, dictionary.trayCapture).catch(ignore);
      host.setText(items.clickThrough, dictionary.trayClickThrough).catch(ignore);
      host.setText(items.quit, dictionary.trayQuit).catch(ignore);
    }
    const title = tooltipOf(state);
    if (title !== shown.title) host.setTooltip(tray.rid, title).catch(ignore);
    if (state.clickThrough !== shown.clickThrough) host.setChecked(items.clickThrough, state.clickThrough).catch(ignore);
    const now = deps.now();
    const quietUntil = activeQuietUntil(state, now);
    if (quietUntil !== shown.quietUntil || languageChanged) host.setText(items.quiet, quietText(quietUntil)).catch(ignore);
    // The hub runs no timer for the quiet time; the item goes back by itself when it ends.
    clearTimeout(quietEnd);
    if (quietUntil !== null) quietEnd = setTimeout(() => update(hub.snapshot()), Math.min(Date.parse(quietUntil) - now + 1, maxTimerMs));
    Object.assign(shown, { title, clickThrough: state.clickThrough, quietUntil, locale: state.locale });
  };

  const onClick = (id: string): void => {
    switch (id) {
      case 'open':
        deps.openWindow('main').catch(ignore);
        return;
      case 'capture':
        deps.openWindow('capture').catch(ignore);
        return;
      case 'click-through':
        // The click has toggled the check mark already; after the change, successful or not,
        // the mark shows the hub's flag again.
        shown.clickThrough = !shown.clickThrough;
        hub
          .setClickThrough(!hub.snapshot().clickThrough)
          .catch(ignore)
          .finally(() => update(hub.snapshot()));
        return;
      case 'quiet':
        hub.quiet(quietMinutes).catch(ignore);
        return;
      case 'quit':
        deps.quitApp().catch(ignore);
        return;
    }
  };
  host.onMenuClick(onClick);

  return update;
}
