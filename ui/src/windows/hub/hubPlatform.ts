// What the hub reaches outside its own page: the shell's commands and network, the shared
// store, the clock and the desktop surfaces. The service depends on this shape only; the record
// that fills it from the shell lives in platformDeps.
import type { FetchFn } from '../../shared/api';
import type { DesktopBridge } from '../../shared/bridge/desktopBridge';
import type { Clock } from '../../shared/hooks/clock';
import type { HubState } from '../../shared/hub';
import type { KvStore } from '../../shared/storage';
import type { WidgetSettings } from '../../shared/widgets';
import type { TrayHub } from './tray';

/** Keeps the tray in step with the hub; called with every new state. */
export type TrayUpdater = (state: HubState) => void;

export type HubPlatform = {
  clock: Clock;
  kv: KvStore;
  fetch: FetchFn;
  connectSocket: DesktopBridge['connectSocket'];
  /** The device token, or null when none is stored. */
  tokenGet: () => Promise<string | null>;
  tokenDelete: () => Promise<unknown>;
  /** Seconds since the last input, or null when the idle time is not available. */
  idleSeconds: () => Promise<number | null>;
  /** A new random UUID (version 4), lower case. */
  newKey: () => string;
  /** A system notification with this body, titled by the dictionary. */
  notify: (body: string) => Promise<void>;
  showAlert: () => Promise<unknown>;
  hideAlert: () => Promise<unknown>;
  /** Lets mouse input pass through every widget window, or makes them take it again. */
  setClickThrough: (on: boolean) => Promise<unknown>;
  openMain: () => Promise<unknown>;
  /** Creates, adjusts or destroys the widget windows to match; never fails. */
  syncWidgets: (widgets: WidgetSettings) => Promise<void>;
  /** Builds the tray with its menu acting on the hub, and answers its updater. */
  createTray: (hub: TrayHub) => Promise<TrayUpdater>;
};
