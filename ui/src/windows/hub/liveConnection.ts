// The live channel: opened with the device token, kept alive with a ping, declared lost after a
// silence, reopened with a growing delay. Every late callback is told apart by its generation.
import type { DesktopBridge, Socket, SocketHandlers } from '../../shared/bridge/desktopBridge';
import type { LiveEvent } from '../../shared/contract';
import type { Clock } from '../../shared/hooks/clock';

export const PING_INTERVAL_MS = 25000;
/** Only text frames from the server count as signs of life; our own pings do not. */
export const SILENCE_LIMIT_MS = 60000;
export const RETRY_CAP_MS = 30000;
export const PING_MESSAGE = '{"type":"ping"}';

export type LiveConnectionOptions = {
  url: string;
  token: string;
  connect: DesktopBridge['connectSocket'];
  /** A text frame as the event it carries; null for one that is not a known event. */
  parse: (text: string) => LiveEvent | null;
  clock: Clock;
  onEvent: (event: LiveEvent) => void;
  /** True after every connect; false when a held socket is dropped. */
  onStatus: (up: boolean) => void;
};

export type LiveConnection = { start(): void; stop(): void; reconnectNow(): void };

/** 1, 2, 4, 8, 16 s, then 30 s for every later attempt. */
export function retryDelay(attempt: number): number {
  return Math.min(RETRY_CAP_MS, 1000 * 2 ** attempt);
}

const ignore = () => undefined;

function closeQuietly(socket: Socket): void {
  socket.close().catch(ignore);
}

export function liveConnection(options: LiveConnectionOptions): LiveConnection {
  const { url, token, connect, parse, clock, onEvent, onStatus } = options;
  let socket: Socket | null = null;
  let attempt = 0;
  let stopped = true;
  let generation = 0;
  let retryTimer: ReturnType<typeof setTimeout> | null = null;
  let pingTimer: ReturnType<typeof setInterval> | null = null;
  let lastMessageAt = 0;

  const now = () => clock.now().getTime();

  function textArrived(text: string): void {
    lastMessageAt = now();
    const event = parse(text);
    if (event) onEvent(event);
  }

  function open(): void {
    const mine = ++generation;
    const current = () => generation === mine;
    // The server greets at once, often before the connect call has answered here; its frames
    // wait so that the hub hears of the connection before the snapshot that greets it.
    let early: string[] | null = [];
    const handlers: SocketHandlers = {
      onText(text) {
        if (!current()) return;
        if (early) early.push(text);
        else textArrived(text);
      },
      onClose() {
        if (current()) lost();
      },
    };
    let connecting: Promise<Socket>;
    try {
      connecting = connect(url, { Authorization: `Bearer ${token}` }, handlers);
    } catch (e) {
      connecting = Promise.reject(e);
    }
    connecting.then(
      (opened) => {
        if (!current()) {
          closeQuietly(opened);
          return;
        }
        socket = opened;
        attempt = 0;
        lastMessageAt = now();
        pingTimer = setInterval(() => tick(mine, opened), PING_INTERVAL_MS);
        onStatus(true);
        const waiting = early ?? [];
        early = null;
        for (const text of waiting) if (current()) textArrived(text);
      },
      () => {
        if (current()) scheduleRetry();
      },
    );
  }

  function tick(mine: number, held: Socket): void {
    if (now() - lastMessageAt > SILENCE_LIMIT_MS) {
      lost();
      return;
    }
    // The send may fail long after a reconnect; only a failure on the socket still held counts.
    held.send(PING_MESSAGE).catch(() => {
      if (generation === mine) lost();
    });
  }

  function lost(): void {
    if (stopped) return;
    generation++;
    const held = socket !== null;
    dropSocket();
    if (held) onStatus(false);
    scheduleRetry();
  }

  function scheduleRetry(): void {
    if (stopped || retryTimer !== null) return;
    const delay = retryDelay(attempt);
    attempt++;
    retryTimer = setTimeout(() => {
      retryTimer = null;
      open();
    }, delay);
  }

  function cancelRetry(): void {
    if (retryTimer !== null) clearTimeout(retryTimer);
    retryTimer = null;
  }

  function dropSocket(): void {
    if (pingTimer !== null) clearInterval(pingTimer);
    pingTimer = null;
    const held = socket;
    socket = null;
    if (held) closeQuietly(held);
  }

  return {
    start() {
      if (!stopped) return;
      stopped = false;
      open();
    },
    stop() {
      stopped = true;
      generation++;
      cancelRetry();
      dropSocket();
    },
    reconnectNow() {
      if (stopped) return;
      cancelRetry();
      attempt = 0;
      generation++;
      const held = socket !== null;
      dropSocket();
      if (held) onStatus(false);
      if (!stopped) open();
    },
  };
}
