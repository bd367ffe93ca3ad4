// When the four configured pages finished loading, as each page's navigation entry tells it.
import { type DrivenApp, LABELS } from './app';
import { waitFor } from './wait';

const LOAD_END = `const nav = performance.getEntriesByType('navigation')[0];
  return nav && nav.loadEventEnd > 0 ? performance.timeOrigin + nav.loadEventEnd : 0;`;

/** The wall-clock time (ms since the epoch) of the last of the four pages' load events. */
export async function lastPageLoad(app: DrivenApp, timeoutMs?: number): Promise<number> {
  const loadEnds: number[] = [];
  for (const label of LABELS) {
    loadEnds.push(
      await waitFor(
        `${label} to finish loading`,
        async () => {
          const end = await app.inPage<number>(label, LOAD_END);
          return end > 0 ? end : undefined;
        },
        timeoutMs,
      ),
    );
  }
  return Math.max(...loadEnds);
}
