// A stand-in for the shell in bridge tests: scripted command answers and events on demand.
import type { HostEventDetail } from '../host';
import type { HostPort } from './hostPort';

export type Invocation = { command: string; args: Record<string, unknown> };
type Handler = (args: Record<string, unknown>) => unknown;

export function fakePort(handlers: Record<string, Handler> = {}) {
  const calls: Invocation[] = [];
  const listeners = new Set<(detail: HostEventDetail) => void>();
  const port: HostPort = {
    invoke: async <T>(command: string, args: Record<string, unknown> = {}) => {
      calls.push({ command, args });
      const handler = handlers[command];
      if (!handler) return null as T;
      return (await handler(args)) as T;
    },
    onHostEvent(handler) {
      listeners.add(handler);
      return () => listeners.delete(handler);
    },
  };
  const emit = (event: string, payload: unknown) => {
    for (const listener of [...listeners]) listener({ event, payload });
  };
  return { port, calls, emit, listenerCount: () => listeners.size };
}

/** A promise with its settle functions, to hold a host answer back. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}
