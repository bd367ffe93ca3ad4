// The window host's application information as the pages read it.
import { hostCommand } from '../host';
import { shellPort, type HostPort } from './hostPort';

export function createAppInfo(port: HostPort) {
  return {
    /** The application's version text, from the package configuration. */
    version: () => port.invoke<string>(hostCommand('core:app', 'version'), {}),
  };
}

export type AppInfo = ReturnType<typeof createAppInfo>;

export const appInfo: AppInfo = createAppInfo(shellPort);
