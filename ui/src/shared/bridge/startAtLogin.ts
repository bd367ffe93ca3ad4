// The window host's start-at-login service: the program's entry in the user's session start.
import { hostCommand } from '../host';
import { shellPort, type HostPort } from './hostPort';

export function createStartAtLogin(port: HostPort) {
  const command = <T>(name: string) => port.invoke<T>(hostCommand('autostart', name));
  return {
    isEnabled: () => command<boolean>('is_enabled'),
    enable: () => command<null>('enable'),
    disable: () => command<null>('disable'),
  };
}

export type StartAtLogin = ReturnType<typeof createStartAtLogin>;

export const startAtLogin: StartAtLogin = createStartAtLogin(shellPort);
