// A websocket through the shell's websocket client, raced against the connect time limit.
import { hostCommand, type HostEventDetail } from '../host';
import type { HostPort } from './hostPort';

export const WS_CONNECT_TIMEOUT_MS = 10000;
export const WS_MESSAGE_EVENT = 'websocket:message';
export const CLIENT_CLOSE = { code: 1000, reason: 'Disconnected by client' } as const;

export type SocketHandlers = { onText: (text: string) => void; onClose: () => void };
export type Socket = { send: (text: string) => Promise<unknown>; close: () => Promise<unknown> };

type HostMessage = { type?: unknown; data?: unknown };
type Delivery = { id: unknown; message: HostMessage | null };

const WS = (command: string) => hostCommand('websocket', command);

function deliveryOf(detail: HostEventDetail): Delivery | null {
  if (detail.event !== WS_MESSAGE_EVENT) return null;
  const payload = detail.payload as Partial<Delivery> | null;
  if (!payload || typeof payload !== 'object') return null;
  return { id: payload.id, message: (payload.message as HostMessage | null) ?? null };
}

export function createConnectSocket(port: HostPort) {
  const closeConnection = (id: number) =>
    port.invoke(WS('send'), { id, message: { type: 'Close', data: CLIENT_CLOSE } });

  return async function connectSocket(url: string, headers: Record<string, string>, handlers: SocketHandlers): Promise<Socket> {
    // Listening starts before the connection is made, so that frames the host delivers before
    // our call learns the connection id are kept and handed over in order.
    let id: number | null = null;
    let early: Delivery[] | null = [];
    let unsubscribe: () => void = () => undefined;

    const deliver = (message: HostMessage | null) => {
      switch (message?.type) {
        case 'Text':
          handlers.onText(String(message.data));
          return;
        case 'Ping':
        case 'Pong':
        case 'Binary':
          return;
        case 'Close':
          unsubscribe();
          handlers.onClose();
          return;
        default:
          handlers.onClose();
      }
    };

    unsubscribe = port.onHostEvent((detail) => {
      const delivery = deliveryOf(detail);
      if (!delivery) return;
      if (early) early.push(delivery);
      else if (delivery.id === id) deliver(delivery.message);
    });

    const connecting = port.invoke<number>(WS('connect'), { url, headers });
    let timer: ReturnType<typeof setTimeout> | undefined;
    const timeout = new Promise<never>((_, reject) => {
      timer = setTimeout(() => reject(new Error('WS connect timeout')), WS_CONNECT_TIMEOUT_MS);
    });
    try {
      id = await Promise.race([connecting, timeout]);
    } catch (e) {
      unsubscribe();
      // Should the connection still be made after all, nobody is there to use it.
      connecting.then((lateId) => closeConnection(lateId)).catch(() => undefined);
      throw e;
    } finally {
      clearTimeout(timer);
    }

    const waiting = early;
    early = null;
    for (const delivery of waiting) if (delivery.id === id) deliver(delivery.message);

    const connectionId = id;
    return {
      send: (text) => port.invoke(WS('send'), { id: connectionId, message: { type: 'Text', data: text } }),
      close: () => closeConnection(connectionId),
    };
  };
}
