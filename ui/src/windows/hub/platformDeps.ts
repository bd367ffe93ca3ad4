// The hub's platform filled from the shell: built once at start; tests hand in their own.
import { desktopBridge, type DesktopBridge } from '../../shared/bridge/desktopBridge';
import { clock } from '../../shared/hooks/clock';
import { kvStore } from '../../shared/storage';
import { hideWindow } from '../../surfaces/widgetWindow';
import type { HubPlatform } from './hubPlatform';
import { notify } from './notify';
import { createTray } from './tray';
import { setClickThrough, syncWidgets } from './widgetWindows';

export function platformDeps(bridge: DesktopBridge = desktopBridge): HubPlatform {
  return {
    clock,
    kv: kvStore(),
    fetch: bridge.fetch,
    connectSocket: bridge.connectSocket,
    tokenGet: () => bridge.tokenStore.get(),
    tokenDelete: () => bridge.tokenStore.delete(),
    idleSeconds: () => bridge.idleSeconds().catch(() => null),
    newKey: () => crypto.randomUUID(),
    notify,
    showAlert: () => bridge.openWindow('alert'),
    hideAlert: () => hideWindow('alert'),
    setClickThrough,
    openMain: () => bridge.openWindow('main'),
    syncWidgets,
    createTray,
  };
}
