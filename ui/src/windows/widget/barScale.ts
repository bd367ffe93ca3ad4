// The now/next bar's window grows by half while the display is in the mode `important`.
import type { Mode } from '../../shared/contract';
import type { Size } from '../../shared/bridge/windowHost';

export const importantScale = 1.5;

export type ScaleWindow = (factor: number, base: Size) => Promise<void>;

/**
 * Follows the bar's mode reports and asks for a new window size only when the factor changes,
 * so a repeated report, or a size change at the same factor, resizes nothing. A page starts at 1.
 */
export function barScaler(scaleWindow: ScaleWindow) {
  let factor = 1;
  return (mode: Mode, base: Size): void => {
    const wanted = mode === 'important' ? importantScale : 1;
    if (wanted === factor) return;
    factor = wanted;
    scaleWindow(wanted, base).catch(() => undefined); // the bar stays usable at any size
  };
}
