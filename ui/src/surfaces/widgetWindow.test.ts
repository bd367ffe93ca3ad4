// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Monitor, Position, Size } from '../shared/bridge/windowHost';
import { dragRegionAttribute, windowHelpers, type WindowHelpersHost } from './widgetWindow';

type Options = { position?: Position | null; scale?: number; monitor?: Monitor | null; staleSize?: boolean };

/**
 * One undecorated window on one monitor, in physical pixels, that records the operations asked of
 * it. With `staleSize` it answers the size it had before the last resize, as a window system does
 * that has not yet applied it.
 */
function fakeWindow(options: Options = {}) {
  const scale = options.scale ?? 1;
  let position: Position | null = options.position === undefined ? { x: 100, y: 100 } : options.position;
  let size: Size = { width: 340 * scale, height: 110 * scale };
  let previous = size;
  const monitor: Monitor | null =
    options.monitor === undefined ? { name: 'screen', position: { x: 0, y: 0 }, size: { width: 1280 * scale, height: 800 * scale }, scaleFactor: scale } : options.monitor;
  const ops: unknown[][] = [];
  const moved: ((p: Position) => void)[] = [];
  const host: WindowHelpersHost = {
    labels: async () => ['hub', 'alert', 'widget'],
    hide: async (label?: string) => void ops.push(['hide', label]),
    outerPosition: async () => position && { ...position },
    outerSize: async () => ({ ...(options.staleSize ? previous : size) }),
    currentMonitor: async () => monitor,
    setSize: async (s: Size, unit) => {
      ops.push(['setSize', s, unit]);
      previous = size;
      size = unit === 'logical' ? { width: s.width * scale, height: s.height * scale } : s;
    },
    setPosition: async (p: Position, unit) => {
      ops.push(['setPosition', p, unit]);
      position = p;
    },
    startDragging: async () => void ops.push(['startDragging']),
    onMoved: async (handler) => {
      moved.push(handler);
      return () => void moved.splice(moved.indexOf(handler), 1);
    },
    saveWindowState: async (flags?: number) => void ops.push(['saveWindowState', flags ?? 2]),
  };
  /** The user drags the window somewhere. */
  const userMoves = (p: Position) => {
    position = p;
    for (const handler of [...moved]) handler(p);
  };
  return { host, ops, userMoves, listeners: () => moved.length };
}

const base = { width: 340, height: 110 };

describe('scaleWindow', () => {
  it('grows in logical pixels and stays put when it still fits its monitor', async () => {
    const w = fakeWindow({ position: { x: 100, y: 100 } });
    await windowHelpers(w.host).scaleWindow(1.5, base);
    expect(w.ops).toEqual([['setSize', { width: 510, height: 165 }, 'logical']]);
  });

  it.each([
    ['at the right edge', { x: 1000, y: 100 }, 1, { x: 770, y: 100 }],
    ['at the bottom-right corner', { x: 1000, y: 750 }, 1, { x: 770, y: 635 }],
    // Physical pixels at scale 2: 510 x 165 logical is 1020 x 330 on a 2560 x 1600 monitor.
    ['at the right edge, scale 2', { x: 2000, y: 200 }, 2, { x: 1540, y: 200 }],
  ])('grown %s, moves left or up onto its monitor and back at factor 1', async (_, from, scale, to) => {
    const w = fakeWindow({ position: from, scale });
    const helpers = windowHelpers(w.host);
    await helpers.scaleWindow(1.5, base);
    expect(w.ops.at(-1)).toEqual(['setPosition', to, 'physical']);
    await helpers.scaleWindow(1, base);
    expect(w.ops.slice(-2)).toEqual([
      ['setSize', base, 'logical'],
      ['setPosition', from, 'physical'],
    ]);
  });

  it('moves by the requested size when the window system still reports the old one', async () => {
    const w = fakeWindow({ position: { x: 1000, y: 100 }, staleSize: true });
    await windowHelpers(w.host).scaleWindow(1.5, base);
    expect(w.ops.at(-1)).toEqual(['setPosition', { x: 770, y: 100 }, 'physical']);
  });

  it('stays where the user dragged it while large when it shrinks', async () => {
    const w = fakeWindow({ position: { x: 1000, y: 100 } });
    const helpers = windowHelpers(w.host);
    await helpers.scaleWindow(1.5, base);
    w.userMoves({ x: 300, y: 300 });
    await helpers.scaleWindow(1, base);
    expect(w.ops.at(-1)).toEqual(['setSize', base, 'logical']);
    // Nothing is remembered any more: a later shrink moves nothing either.
    await helpers.scaleWindow(1, base);
    expect(w.ops.filter((op) => op[0] === 'setPosition')).toHaveLength(1);
  });

  it('keeps a remembered move when growing again needs no move', async () => {
    const w = fakeWindow({ position: { x: 1000, y: 100 } });
    const helpers = windowHelpers(w.host);
    await helpers.scaleWindow(1.5, base);
    await helpers.scaleWindow(1.5, base);
    await helpers.scaleWindow(1, base);
    expect(w.ops.at(-1)).toEqual(['setPosition', { x: 1000, y: 100 }, 'physical']);
  });

  it.each([
    ['no monitor', { monitor: null }],
    ['no position', { position: null }],
  ])('only resizes with %s', async (_, options) => {
    const w = fakeWindow({ position: { x: 1200, y: 100 }, ...options });
    await windowHelpers(w.host).scaleWindow(1.5, base);
    expect(w.ops).toEqual([['setSize', { width: 510, height: 165 }, 'logical']]);
  });
});

describe('persistPositionOnMove', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('saves the positions once, 1000 ms after the last of many moves', async () => {
    const w = fakeWindow();
    await windowHelpers(w.host).persistPositionOnMove();
    for (let i = 0; i < 30; i++) {
      w.userMoves({ x: 100 + i, y: 100 });
      await vi.advanceTimersByTimeAsync(200);
    }
    expect(w.ops).toEqual([]);
    await vi.advanceTimersByTimeAsync(799);
    expect(w.ops).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(w.ops).toEqual([['saveWindowState', 2]]);
  });

  it('stops listening, and drops a pending save, when stopped', async () => {
    const w = fakeWindow();
    const stop = await windowHelpers(w.host).persistPositionOnMove();
    w.userMoves({ x: 5, y: 5 });
    stop();
    await vi.advanceTimersByTimeAsync(2000);
    expect(w.ops).toEqual([]);
    expect(w.listeners()).toBe(0);
  });
});

describe('hideWindow', () => {
  it('hides a window that exists and leaves a missing one alone', async () => {
    const w = fakeWindow();
    const { hideWindow } = windowHelpers(w.host);
    await hideWindow('alert');
    await hideWindow('widget-today');
    expect(w.ops).toEqual([['hide', 'alert']]);
  });
});

describe('drag regions', () => {
  afterEach(() => {
    document.body.innerHTML = '';
  });

  it('starts a drag on a marked element, never on a control inside it', () => {
    const w = fakeWindow();
    const stop = windowHelpers(w.host).installDragRegions(document);
    document.body.innerHTML = `<div ${dragRegionAttribute}><span class="next">Next</span><button>✓</button></div><p class="free">x</p>`;
    const press = (selector: string, button = 0) =>
      document.querySelector(selector)!.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, cancelable: true, button }));
    press('.next');
    press('button');
    press('.free');
    press('.next', 2);
    expect(w.ops).toEqual([['startDragging']]);
    stop();
    press('.next');
    expect(w.ops).toHaveLength(1);
  });
});
