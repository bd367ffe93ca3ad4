// The widget windows the hub keeps in step with the widget settings: one sync pass at a time,
// each creating, adjusting or destroying the seven windows in kind order; and click-through.
import { windowHost, type WindowHost } from '../../shared/bridge/windowHost';
import { scales } from '../../shared/design';
import { WidgetKind, widgetLabel, widgetPixelSize, type WidgetSettings } from '../../shared/widgets';

/** The widget's rounded corners, cut by the window's shape to the radius of its card. */
const cornerRadius = Number.parseFloat(scales.radius.widget);

export type WidgetWindowsHost = Pick<
  WindowHost,
  'labels' | 'createWebviewWindow' | 'destroy' | 'show' | 'setSize' | 'setAlwaysOnTop' | 'setAlwaysOnBottom' | 'setIgnoreCursorEvents'
>;

export function widgetWindows(host: WidgetWindowsHost) {
  let chain: Promise<void> = Promise.resolve();
  // The flag last applied to every widget window, so that windows made later get it too.
  let clickThrough = false;

  const exists = async (label: string) => (await host.labels()).includes(label);

  /** Creates one widget window; fails with the host's error text. */
  function createWidgetWindow(kind: WidgetKind, label: string, width: number, height: number, top: boolean): Promise<void> {
    return host.createWebviewWindow({
      label,
      url: `widget.html?kind=${kind}`,
      title: label,
      width,
      height,
      decorations: false,
      transparent: true,
      cornerRadius,
      shadow: false,
      skipTaskbar: true,
      resizable: false,
      // Not focused when it appears; it still takes the focus when clicked.
      focus: false,
      visible: true,
      alwaysOnTop: top,
      alwaysOnBottom: !top,
    });
  }

  async function syncPass(settings: WidgetSettings): Promise<void> {
    for (const kind of WidgetKind) {
      const label = widgetLabel(kind);
      const setting = settings[kind];
      const present = await exists(label);
      if (!setting.enabled) {
        if (present) await host.destroy(label);
        continue;
      }
      const size = widgetPixelSize(kind, setting.size);
      const top = setting.layer === 'top';
      if (!present) {
        await createWidgetWindow(kind, label, size.width, size.height, top);
        if (clickThrough) await host.setIgnoreCursorEvents(true, label);
        continue;
      }
      await host.setSize(size, 'logical', label);
      // Below first, then above: a window is never asked to be both at once.
      await host.setAlwaysOnBottom(!top, label);
      await host.setAlwaysOnTop(top, label);
      await host.show(label);
    }
  }

  /** Queues one pass after every pass queued before; answers when it has ended. Never fails. */
  function syncWidgets(settings: WidgetSettings): Promise<void> {
    const pass = chain.then(() => syncPass(settings)).catch((failure: unknown) => console.error('widgets not synced', failure));
    chain = pass;
    return pass;
  }

  /** Lets the mouse pass through every widget window that exists, or makes them take it again. */
  async function setClickThrough(on: boolean): Promise<void> {
    const previous = clickThrough;
    // Set first, so that a window a running pass creates meanwhile gets it as well.
    clickThrough = on;
    try {
      for (const kind of WidgetKind) {
        const label = widgetLabel(kind);
        if (await exists(label)) await host.setIgnoreCursorEvents(on, label);
      }
    } catch (failure) {
      clickThrough = previous;
      throw failure;
    }
  }

  return { syncWidgets, createWidgetWindow, setClickThrough };
}

export const { syncWidgets, createWidgetWindow, setClickThrough } = widgetWindows(windowHost);
