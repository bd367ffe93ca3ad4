// What the bridge needs of the shell: calling a host command and hearing the host's events.
// The real port is host.ts; tests hand in their own.
import { HOST_EVENT, invoke, type HostEventDetail } from '../host';

export type HostPort = {
  invoke: <T = unknown>(command: string, args?: Record<string, unknown>) => Promise<T>;
  /** Every event the shell dispatches on this window; gives the unsubscribe function. */
  onHostEvent: (handler: (detail: HostEventDetail) => void) => () => void;
};

export const shellPort: HostPort = {
  invoke,
  onHostEvent(handler) {
    const onEvent = (e: Event) => {
      const detail = (e as CustomEvent<HostEventDetail>).detail;
      if (detail) handler(detail);
    };
    window.addEventListener(HOST_EVENT, onEvent);
    return () => window.removeEventListener(HOST_EVENT, onEvent);
  },
};
