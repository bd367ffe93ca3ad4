// How many rows the list renders: a screenful at first, the rest a batch per frame after it,
// so a long list shows at once and fills in while the user reads the top. Once every row has
// been shown, reloads render the whole list in one go.
import { useEffect, useState } from 'preact/hooks';
import type { ShownGroup } from './taskGroups';

/** More than a tall window shows. */
export const FIRST_ROWS = 30;
export const ROWS_PER_FRAME = 120;

/** `total` is null until the list has first arrived. */
export function useRowBudget(total: number | null): number {
  const [budget, setBudget] = useState(FIRST_ROWS);
  const [whole, setWhole] = useState(false);
  const reached = total !== null && budget >= total;
  useEffect(() => {
    if (reached && !whole) setWhole(true);
  }, [reached, whole]);
  const growing = total !== null && !reached && !whole;
  useEffect(() => {
    if (!growing) return;
    // After the next paint, not before it: a timer started in an animation frame runs after it.
    let timer: ReturnType<typeof setTimeout> | null = null;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => setBudget((shown) => shown + ROWS_PER_FRAME), 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      if (timer !== null) clearTimeout(timer);
    };
  }, [growing, budget]);
  // Whole from then on: a later, longer list is not trickled in again.
  return whole || reached ? Number.POSITIVE_INFINITY : budget;
}

/** The groups cut to the first `budget` rows, in order; groups left empty are left out. */
export function withinBudget(groups: readonly ShownGroup[], budget: number): ShownGroup[] {
  if (budget === Number.POSITIVE_INFINITY) return [...groups];
  const cut: ShownGroup[] = [];
  let left = budget;
  for (const group of groups) {
    if (left <= 0) break;
    cut.push(group.rows.length <= left ? group : { ...group, rows: group.rows.slice(0, left) });
    left -= group.rows.length;
  }
  return cut;
}
