// Tells the server, once a minute and at every connect, when the user last touched this computer.
import type { Clock } from '../../shared/hooks/clock';

export const HEARTBEAT_INTERVAL_MS = 60000;
/** No heartbeat when the user has been idle for longer. */
export const IDLE_LIMIT_MS = 300000;

export type HeartbeatOptions = {
  clock: Clock;
  /** Seconds since the last keyboard or mouse input; null when not available. */
  idleSeconds: () => Promise<number | null>;
  send: (lastInputAt?: string) => Promise<unknown>;
};

export type HeartbeatLoop = { start(): void; stop(): void; beat(): Promise<void> };

export function heartbeatLoop({ clock, idleSeconds, send }: HeartbeatOptions): HeartbeatLoop {
  let timer: ReturnType<typeof setInterval> | null = null;

  async function beat(): Promise<void> {
    try {
      const idle = await idleSeconds();
      if (idle === null) {
        await send();
        return;
      }
      const idleMs = idle * 1000;
      if (idleMs > IDLE_LIMIT_MS) return;
      await send(new Date(clock.now().getTime() - idleMs).toISOString());
    } catch {
      // The next beat tries again; the timer runs on while the server is out of reach.
    }
  }

  return {
    start() {
      timer ??= setInterval(() => void beat(), HEARTBEAT_INTERVAL_MS);
    },
    stop() {
      if (timer !== null) clearInterval(timer);
      timer = null;
    },
    beat,
  };
}
