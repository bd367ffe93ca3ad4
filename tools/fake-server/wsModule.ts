// The websocket server library, loaded from the page project's dependencies so that the fake
// server needs no node_modules of its own. Only the few members used here are typed.
import { createRequire } from 'node:module';
import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';

export type LiveSocket = {
  readonly readyState: number;
  send(data: string): void;
  close(code?: number, reason?: string): void;
  terminate(): void;
  on(event: 'message', listener: (data: unknown, isBinary: boolean) => void): void;
  on(event: 'close', listener: () => void): void;
  on(event: 'error', listener: (error: Error) => void): void;
};

export type LiveSocketServer = {
  handleUpgrade(req: IncomingMessage, socket: Duplex, head: Buffer, done: (ws: LiveSocket) => void): void;
  close(): void;
};

type WsLibrary = { WebSocketServer: new (options: { noServer: true }) => LiveSocketServer; OPEN: number };

const requireFromUi = createRequire(new URL('../../ui/package.json', import.meta.url));
const ws = requireFromUi('ws') as WsLibrary;

export const SOCKET_OPEN = 1;
export function createSocketServer(): LiveSocketServer {
  return new ws.WebSocketServer({ noServer: true });
}
