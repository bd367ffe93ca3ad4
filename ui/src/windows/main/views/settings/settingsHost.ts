// What the settings (and onboarding, which embeds two of their panels) need of the shell beside
// the hub and the REST client. Tests hand in their own through the context.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import { appInfo } from '../../../../shared/bridge/appInfo';
import { desktopBridge, type TokenStore } from '../../../../shared/bridge/desktopBridge';
import { startAtLogin, type StartAtLogin } from '../../../../shared/bridge/startAtLogin';
import { kvStore, type KvStore } from '../../../../shared/storage';

export type SettingsHost = {
  startAtLogin: StartAtLogin;
  appVersion: () => Promise<string>;
  /** `open_url`: the system's program for the link. */
  openUrl: (url: string) => Promise<unknown>;
  tokenStore: Pick<TokenStore, 'delete'>;
  kv: KvStore;
};

export const shellSettingsHost: SettingsHost = {
  startAtLogin,
  appVersion: appInfo.version,
  openUrl: desktopBridge.openUrl,
  tokenStore: desktopBridge.tokenStore,
  kv: kvStore(),
};

export const SettingsHostContext = createContext<SettingsHost>(shellSettingsHost);

export function useSettingsHost(): SettingsHost {
  return useContext(SettingsHostContext);
}
