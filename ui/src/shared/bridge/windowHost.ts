// The window host's window operations as the pages call them: every command acts on the window
// named by `label`, or on the caller's own window when no label is given.
import { hostCommand } from '../host';
import { shellPort, type HostPort } from './hostPort';

export type Position = { x: number; y: number };
export type Size = { width: number; height: number };
export type Monitor = { name: string | null; position: Position; size: Size; scaleFactor: number };
export type PixelUnit = 'logical' | 'physical';

/** What a new web-view window is made with; `url` is one of the application's own pages. */
export type WebviewWindowOptions = {
  label: string;
  url: string;
  title?: string;
  width: number;
  height: number;
  visible?: boolean;
  focus?: boolean;
  resizable?: boolean;
  decorations?: boolean;
  transparent?: boolean;
  /** Rounds the window's corners to this radius (logical pixels) by the window's shape. */
  cornerRadius?: number;
  shadow?: boolean;
  skipTaskbar?: boolean;
  alwaysOnTop?: boolean;
  alwaysOnBottom?: boolean;
};

/** The window-position memory's flag for positions, the only state it keeps. */
export const positionStateFlag = 2;

type Labelled = { label?: string };
const target = (label?: string): Labelled => (label === undefined ? {} : { label });

function labelOf(payload: unknown): string | null {
  const label = (payload as { label?: unknown } | null)?.label;
  return typeof label === 'string' ? label : null;
}

export function createWindowHost(port: HostPort) {
  const windowCommand = <T = unknown>(command: string, args: Record<string, unknown> = {}) =>
    port.invoke<T>(hostCommand('core:window', command), args);

  /** Resolves when the host reports the window made; fails with its error text otherwise. */
  const createWebviewWindow = (options: WebviewWindowOptions): Promise<void> =>
    new Promise<void>((resolve, reject) => {
      let settled = false;
      const settle = (finish: () => void) => {
        if (settled) return;
        settled = true;
        stop();
        finish();
      };
      // Listening before asking: the host reports the outcome as soon as it is known.
      const stop = port.onHostEvent(({ event, payload }) => {
        if (labelOf(payload) !== options.label) return;
        if (event === 'window:created') settle(resolve);
        else if (event === 'window:creation-error') settle(() => reject(String((payload as { error?: unknown }).error)));
      });
      port.invoke(hostCommand('core:webview', 'create_webview_window'), { options }).then(
        () => settle(resolve),
        (failure: unknown) => settle(() => reject(failure)),
      );
    });

  /** Calls `handler` with the window's new outer position (physical pixels) at each of its moves. */
  const onMoved = async (handler: (position: Position) => void): Promise<() => void> => {
    const stop = port.onHostEvent(({ event, payload }) => {
      if (event === 'window:moved') handler(payload as Position);
    });
    let id: number;
    try {
      id = await port.invoke<number>(hostCommand('core:event', 'listen'), { event: 'window:moved' });
    } catch (failure) {
      stop();
      throw failure;
    }
    return () => {
      stop();
      port.invoke(hostCommand('core:event', 'unlisten'), { event: 'window:moved', id }).catch(() => undefined);
    };
  };

  return {
    /** The labels of every window of the application, hidden ones included. */
    labels: () => windowCommand<string[]>('get_all_windows'),
    show: (label?: string) => windowCommand('show', target(label)),
    hide: (label?: string) => windowCommand('hide', target(label)),
    destroy: (label?: string) => windowCommand('destroy', target(label)),
    setSize: (size: Size, unit: PixelUnit, label?: string) => windowCommand('set_size', { ...size, unit, ...target(label) }),
    setPosition: (position: Position, unit: PixelUnit, label?: string) =>
      windowCommand('set_position', { ...position, unit, ...target(label) }),
    setAlwaysOnTop: (value: boolean, label?: string) => windowCommand('set_always_on_top', { value, ...target(label) }),
    setAlwaysOnBottom: (value: boolean, label?: string) => windowCommand('set_always_on_bottom', { value, ...target(label) }),
    setIgnoreCursorEvents: (value: boolean, label?: string) => windowCommand('set_ignore_cursor_events', { value, ...target(label) }),
    /** The whole window's opacity, 0 to 1, as a compositing manager applies it. */
    setOpacity: (value: number, label?: string) => windowCommand('set_opacity', { value, ...target(label) }),
    /** Physical pixels; null when the host cannot tell. */
    outerPosition: (label?: string) => windowCommand<Position | null>('outer_position', target(label)),
    outerSize: (label?: string) => windowCommand<Size | null>('outer_size', target(label)),
    currentMonitor: (label?: string) => windowCommand<Monitor | null>('current_monitor', target(label)),
    startDragging: () => windowCommand('start_dragging'),
    createWebviewWindow,
    onMoved,
    /** Asks the window-position memory to write the positions of the windows it tracks. */
    saveWindowState: (flags: number = positionStateFlag) =>
      port.invoke<unknown>(hostCommand('window-state', 'save_window_state'), { flags }),
  };
}

export type WindowHost = ReturnType<typeof createWindowHost>;

export const windowHost: WindowHost = createWindowHost(shellPort);
