import type { EventTransport } from '../transport';

type Listener = { event: string; handler: (payload: unknown) => void };

/**
 * An in-memory stand-in for the shell's event broadcast, with one transport per window. Like the
 * shell it delivers asynchronously, to every listener of the name in every window, and only
 * what survives a JSON round trip.
 */
export class FakeEventBus {
  private readonly listeners = new Set<Listener>();
  /** Every emit, in order, for assertions. */
  readonly sent: { from: string; event: string; payload: unknown }[] = [];

  window(label: string, options: { failEmit?: () => boolean } = {}): EventTransport {
    return {
      listen: async <T>(event: string, handler: (payload: T) => void) => {
        await Promise.resolve();
        const listener: Listener = { event, handler: handler as (payload: unknown) => void };
        this.listeners.add(listener);
        return async () => {
          this.listeners.delete(listener);
        };
      },
      emit: async (event, payload) => {
        if (options.failEmit?.()) throw 'event emit failed';
        const json = JSON.stringify(payload ?? null);
        this.sent.push({ from: label, event, payload: JSON.parse(json) });
        for (const listener of [...this.listeners]) {
          if (listener.event !== event) continue;
          queueMicrotask(() => {
            if (this.listeners.has(listener)) listener.handler(JSON.parse(json));
          });
        }
      },
    };
  }

  listenerCount(event: string): number {
    return [...this.listeners].filter((l) => l.event === event).length;
  }
}
