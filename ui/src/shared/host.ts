// The pages' one road to the shell: commands are POSTs on the ipc scheme, events arrive as
// DOM events that the shell dispatches on window.

const IPC_ORIGIN = 'ipc://localhost/';
export const HOST_EVENT = 'velmora-host-event';

/** A failed call carries the shell's error text, never an Error object. */
export type CommandError = string;

export type HostEventDetail = { event: string; payload: unknown };

/** Names of host-service commands: prefix, service key, separator, command. */
export function hostCommand(service: string, command: string): string {
  return `host:${service}|${command}`;
}

export async function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  let response: Response;
  try {
    response = await fetch(IPC_ORIGIN + encodeURIComponent(command), {
      method: 'POST',
      body: JSON.stringify(args),
    });
  } catch (e) {
    throw String(e) as CommandError;
  }
  const text = await response.text();
  let value: unknown = null;
  try {
    value = text === '' ? null : JSON.parse(text);
  } catch {
    value = text;
  }
  if (!response.ok) throw (typeof value === 'string' ? value : text) as CommandError;
  return value as T;
}

export type Unlisten = () => Promise<void>;

export async function listen<T = unknown>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
  const onEvent = (e: Event) => {
    const detail = (e as CustomEvent<HostEventDetail>).detail;
    if (detail && detail.event === event) handler(detail.payload as T);
  };
  // In place before the shell knows of the listener, so nothing sent after registration is missed.
  window.addEventListener(HOST_EVENT, onEvent);
  let id: number;
  try {
    id = await invoke<number>(hostCommand('core:event', 'listen'), { event });
  } catch (e) {
    window.removeEventListener(HOST_EVENT, onEvent);
    throw e;
  }
  return async () => {
    window.removeEventListener(HOST_EVENT, onEvent);
    await invoke(hostCommand('core:event', 'unlisten'), { event, id });
  };
}

export function emit(event: string, payload: unknown = null): Promise<void> {
  return invoke(hostCommand('core:event', 'emit'), { event, payload });
}

export function emitTo(target: string, event: string, payload: unknown = null): Promise<void> {
  return invoke(hostCommand('core:event', 'emit_to'), { target, event, payload });
}
