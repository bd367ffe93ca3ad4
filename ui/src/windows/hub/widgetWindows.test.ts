import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { WebviewWindowOptions } from '../../shared/bridge/windowHost';
import { parseWidgets, type WidgetSettings } from '../../shared/widgets';
import { widgetWindows, type WidgetWindowsHost } from './widgetWindows';

/** The application's windows as a set of labels, and a record of every change asked of them. */
function recordingHost(existing: string[] = ['hub', 'main', 'capture', 'alert']) {
  const windows = new Set(existing);
  const ops: unknown[][] = [];
  const refuse = new Set<string>();
  let hold: Promise<void> | null = null;
  const change = (name: string) => async (...args: unknown[]) => {
    ops.push([name, ...args]);
  };
  const host: WidgetWindowsHost = {
    labels: async () => [...windows],
    createWebviewWindow: async (options: WebviewWindowOptions) => {
      ops.push(['create', options.label]);
      if (hold) await hold;
      if (refuse.has(options.label)) throw 'creation refused';
      windows.add(options.label);
    },
    destroy: async (label?: string) => {
      ops.push(['destroy', label]);
      windows.delete(label!);
    },
    show: change('show'),
    setSize: change('setSize'),
    setAlwaysOnTop: change('setAlwaysOnTop'),
    setAlwaysOnBottom: change('setAlwaysOnBottom'),
    setIgnoreCursorEvents: change('setIgnoreCursorEvents'),
  };
  return {
    host,
    ops,
    windows,
    refuse,
    holdCreation: (until: Promise<void>) => (hold = until),
  };
}

const settings = (json: object): WidgetSettings => parseWidgets(JSON.stringify(json));
const nothingEnabled = { nownext: { enabled: false } };

let errors: unknown[][];
beforeEach(() => {
  errors = [];
  vi.spyOn(console, 'error').mockImplementation((...args: unknown[]) => void errors.push(args));
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('syncWidgets', () => {
  it('creates enabled kinds in kind order with the widget window options', async () => {
    const fake = recordingHost();
    const created: WebviewWindowOptions[] = [];
    const create = fake.host.createWebviewWindow;
    fake.host.createWebviewWindow = async (options) => {
      created.push(options);
      return create(options);
    };
    await widgetWindows(fake.host).syncWidgets(settings({ today: { enabled: true, size: 'expanded', layer: 'desktop' } }));
    expect(fake.ops).toEqual([
      ['create', 'widget'],
      ['create', 'widget-today'],
    ]);
    expect(created[1]).toEqual({
      label: 'widget-today',
      url: 'widget.html?kind=today',
      title: 'widget-today',
      width: 340,
      height: 340,
      decorations: false,
      transparent: true,
      cornerRadius: 24,
      shadow: false,
      skipTaskbar: true,
      resizable: false,
      focus: false,
      visible: true,
      alwaysOnTop: false,
      alwaysOnBottom: true,
    });
    expect(created[0]).toMatchObject({ label: 'widget', url: 'widget.html?kind=nownext', width: 340, height: 110, alwaysOnTop: true, alwaysOnBottom: false });
  });

  it('adjusts an existing window: size, below cleared before above is set, then shown; destroys a disabled one', async () => {
    const fake = recordingHost(['hub', 'widget', 'widget-today', 'widget-focus']);
    await widgetWindows(fake.host).syncWidgets(settings({ today: { enabled: true, size: 'compact', layer: 'top' } }));
    expect(fake.ops).toEqual([
      ['setSize', { width: 340, height: 110 }, 'logical', 'widget'],
      ['setAlwaysOnBottom', false, 'widget'],
      ['setAlwaysOnTop', true, 'widget'],
      ['show', 'widget'],
      ['setSize', { width: 260, height: 130 }, 'logical', 'widget-today'],
      ['setAlwaysOnBottom', false, 'widget-today'],
      ['setAlwaysOnTop', true, 'widget-today'],
      ['show', 'widget-today'],
      ['destroy', 'widget-focus'],
    ]);
  });

  it('ends a failing pass at the failing step, says so, and lets the next pass start again from the first kind', async () => {
    const fake = recordingHost();
    const sync = widgetWindows(fake.host).syncWidgets;
    fake.refuse.add('widget-today');
    const all = settings({ nownext: { enabled: false }, today: { enabled: true }, focus: { enabled: true } });
    await expect(sync(all)).resolves.toBeUndefined();
    expect(fake.ops).toEqual([['create', 'widget-today']]);
    expect(errors).toEqual([['widgets not synced', 'creation refused']]);
    fake.refuse.clear();
    await sync(all);
    expect(fake.ops.slice(1)).toEqual([
      ['create', 'widget-today'],
      ['create', 'widget-focus'],
    ]);
  });

  it('runs passes one after the other, the second seeing the windows the first made', async () => {
    const fake = recordingHost();
    let release!: () => void;
    fake.holdCreation(new Promise<void>((resolve) => (release = resolve)));
    const { syncWidgets } = widgetWindows(fake.host);
    const first = syncWidgets(settings({}));
    const second = syncWidgets(settings(nothingEnabled));
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(fake.ops).toEqual([['create', 'widget']]);
    release();
    await Promise.all([first, second]);
    expect(fake.ops).toEqual([
      ['create', 'widget'],
      ['destroy', 'widget'],
    ]);
  });
});

describe('setClickThrough', () => {
  it('sets the flag of every existing widget window, and of those created while it is on', async () => {
    const fake = recordingHost(['hub', 'main', 'widget', 'widget-checkin']);
    const { setClickThrough, syncWidgets } = widgetWindows(fake.host);
    await setClickThrough(true);
    expect(fake.ops).toEqual([
      ['setIgnoreCursorEvents', true, 'widget'],
      ['setIgnoreCursorEvents', true, 'widget-checkin'],
    ]);
    fake.ops.length = 0;
    await syncWidgets(settings({ nownext: { enabled: false }, checkin: { enabled: false }, reminder: { enabled: true } }));
    expect(fake.ops).toEqual([
      ['destroy', 'widget'],
      ['destroy', 'widget-checkin'],
      ['create', 'widget-reminder'],
      ['setIgnoreCursorEvents', true, 'widget-reminder'],
    ]);
    await setClickThrough(false);
    fake.ops.length = 0;
    await syncWidgets(settings({}));
    expect(fake.ops.filter((op) => op[0] === 'setIgnoreCursorEvents')).toEqual([]);
  });

  it('keeps windows made later out of a change that failed', async () => {
    const fake = recordingHost(['widget']);
    fake.host.setIgnoreCursorEvents = async () => {
      throw 'window not found';
    };
    const { setClickThrough, syncWidgets } = widgetWindows(fake.host);
    await expect(setClickThrough(true)).rejects.toBe('window not found');
    fake.ops.length = 0;
    await syncWidgets(settings({ today: { enabled: true } }));
    expect(errors).toEqual([]);
  });
});
