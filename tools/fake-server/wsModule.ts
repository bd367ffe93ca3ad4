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

/** A client socket, for tests that speak to the live channel. */
export type ClientSocket = LiveSocket & {
  on(event: 'open', listener: () => void): void;
  on(event: 'unexpected-response', listener: (req: unknown, res: { statusCode?: number }) => void): void;
  on(event: 'close', listener: (code: number, reason: Buffer) => void): void;
};

type WsLibrary = {
  WebSocketServer: new (options: { noServer: true }) => LiveSocketServer;
  WebSocket: new (url: string, options: { headers: Record<string, string> }) => ClientSocket;
};

const requireFromUi = createRequire(new URL('../../ui/package.json', import.meta.url));
const ws = requireFromUi('ws') as WsLibrary;

export const SOCKET_OPEN = 1;
export function createSocketServer(): LiveSocketServer {
  return new ws.WebSocketServer({ noServer: true });
}

export function openClientSocket(url: string, headers: Record<string, string>): ClientSocket {
  return new ws.WebSocket(url, { headers });
}
