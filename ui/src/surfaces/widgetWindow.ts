// Window-level helpers of the widget page, run in its own undecorated window: growing and
// shrinking it on its monitor, remembering where the user put it, and moving it by its marked
// elements. `hideWindow` serves the hub too.
import { windowHost, type Position, type Size, type WindowHost } from '../shared/bridge/windowHost';

/** The drag-region marker: pressing the primary button on a marked element moves the window. */
export const dragRegionAttribute = 'data-drag-region';
/** Spread on an element to mark it: `<div {...dragRegion}>`. */
export const dragRegion = { [dragRegionAttribute]: '' } as const;

/** Positions are saved this long after the window's last move. */
export const positionSaveDelayMs = 1000;

// Presses on these stay clicks, even inside a marked element.
const interactive = 'button, input, textarea, select, a[href], [role="button"], [contenteditable]';

type MoveMemory = { from: Position; to: Position };

export type WindowHelpersHost = Pick<
  WindowHost,
  'labels' | 'hide' | 'outerPosition' | 'outerSize' | 'currentMonitor' | 'setSize' | 'setPosition' | 'startDragging' | 'onMoved' | 'saveWindowState'
>;

const samePosition = (a: Position, b: Position) => a.x === b.x && a.y === b.y;

/** The helpers of one page; the move that `scaleWindow` made is remembered per page. */
export function windowHelpers(host: WindowHelpersHost) {
  let remembered: MoveMemory | null = null;

  /**
   * Resizes the calling window to `base` times `factor` (logical pixels). Grown, it is moved left
   * or up just as far as its right and bottom edges need to come back onto its monitor; back at
   * factor 1 it returns to where it was, unless the user has moved it since.
   */
  async function scaleWindow(factor: number, base: Size): Promise<void> {
    const position = await host.outerPosition();
    const logical = { width: base.width * factor, height: base.height * factor };
    await host.setSize(logical, 'logical');
    if (factor === 1) {
      const back = remembered && position && samePosition(position, remembered.to) ? remembered.from : null;
      remembered = null;
      if (back) await host.setPosition(back, 'physical');
      return;
    }
    const monitor = await host.currentMonitor();
    if (!monitor || !position) return;
    // The size read back can still be the old one until the window system has applied the
    // resize; the requested size in physical pixels is the least it will be.
    const read = await host.outerSize();
    const width = Math.max(read?.width ?? 0, Math.round(logical.width * monitor.scaleFactor));
    const height = Math.max(read?.height ?? 0, Math.round(logical.height * monitor.scaleFactor));
    const to = {
      x: Math.min(position.x, monitor.position.x + monitor.size.width - width),
      y: Math.min(position.y, monitor.position.y + monitor.size.height - height),
    };
    if (samePosition(to, position)) return;
    remembered = { from: position, to };
    await host.setPosition(to, 'physical');
  }

  /** From now on saves the window positions 1000 ms after this window's last move. */
  async function persistPositionOnMove(): Promise<() => void> {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const stopListening = await host.onMoved(() => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        timer = undefined;
        host.saveWindowState().catch(() => undefined);
      }, positionSaveDelayMs);
    });
    return () => {
      clearTimeout(timer);
      stopListening();
    };
  }

  /** Hides the window with this label when there is one. */
  async function hideWindow(label: string): Promise<void> {
    if ((await host.labels()).includes(label)) await host.hide(label);
  }

  /** Lets the user move the window by pressing on any marked element of the document. */
  function installDragRegions(doc: Document): () => void {
    const onPress = (event: MouseEvent) => {
      if (event.button !== 0 || !(event.target instanceof Element)) return;
      const region = event.target.closest(`[${dragRegionAttribute}]`);
      if (!region) return;
      const control = event.target.closest(interactive);
      if (control && region.contains(control)) return;
      event.preventDefault();
      host.startDragging().catch(() => undefined);
    };
    doc.addEventListener('mousedown', onPress);
    return () => doc.removeEventListener('mousedown', onPress);
  }

  return { scaleWindow, persistPositionOnMove, hideWindow, installDragRegions };
}

const pageHelpers = windowHelpers(windowHost);

export const { scaleWindow, persistPositionOnMove, hideWindow, installDragRegions } = pageHelpers;

/** Sets the calling window's opacity, 0 to 1. */
export const setWindowOpacity = (value: number): Promise<unknown> => windowHost.setOpacity(value);
