import { emit, listen } from '../host';

/** Stops one listener; resolves once the shell has forgotten it. */
export type StopListening = () => Promise<void>;

/**
 * The application-event broadcast the remote calls ride on: every `emit` reaches every listener
 * of that event name in every window. Injected so tests can run several windows in one process.
 */
export interface EventTransport {
  listen<T = unknown>(event: string, handler: (payload: T) => void): Promise<StopListening>;
  emit(event: string, payload: unknown): Promise<void>;
}

/** The shell's event service, through the page bridge. */
export const hostTransport: EventTransport = { listen, emit };
