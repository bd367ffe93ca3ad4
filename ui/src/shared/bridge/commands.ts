// The native commands the pages call by name. Each returns the host's promise unchanged: a
// command error arrives as a failed promise carrying the command's error text.
import type { HostPort } from './hostPort';

export type TokenStore = {
  get: () => Promise<string | null>;
  set: (token: string) => Promise<null>;
  delete: () => Promise<null>;
};

export function createCommands(port: HostPort) {
  const tokenStore: TokenStore = {
    get: () => port.invoke<string | null>('token_get', {}),
    set: (token) => port.invoke<null>('token_set', { token }),
    delete: () => port.invoke<null>('token_delete', {}),
  };
  return {
    tokenStore,
    openWindow: (label: string) => port.invoke<null>('open_window', { label }),
    openUrl: (url: string) => port.invoke<null>('open_url', { url }),
    /** Whole seconds since the last keyboard or mouse input. */
    idleSeconds: () => port.invoke<number>('idle_seconds', {}),
    quitApp: () => port.invoke<null>('quit', {}),
  };
}
