// The pages' crossing to the shell: the native commands, and the only two ways onto the network.
import { createCommands } from './commands';
import { shellPort, type HostPort } from './hostPort';
import { createHttpFetch } from './http';
import { createConnectSocket } from './socket';

export type { BridgeRequest, BridgeResponse } from './http';
export type { Socket, SocketHandlers } from './socket';
export type { TokenStore } from './commands';
export type { HostPort } from './hostPort';

export function createDesktopBridge(port: HostPort) {
  return {
    fetch: createHttpFetch(port),
    connectSocket: createConnectSocket(port),
    ...createCommands(port),
  };
}

export type DesktopBridge = ReturnType<typeof createDesktopBridge>;

export const desktopBridge: DesktopBridge = createDesktopBridge(shellPort);
