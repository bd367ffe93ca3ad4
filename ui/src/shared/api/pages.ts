// Reading a paged list to its end, one page after another.
import { ContractError } from '../contract/check';
import type { CursorPage } from '../contract/records';

export type PageFetcher<T> = (cursor: string | null) => Promise<CursorPage<T>>;

/**
 * All items of all pages, in order. A server that hands back a cursor it gave before would
 * send us round in circles, so that ends the read with a failure.
 */
export async function allPages<T>(fetchPage: PageFetcher<T>): Promise<T[]> {
  const items: T[] = [];
  const seen = new Set<string>();
  let cursor: string | null = null;
  for (;;) {
    const page: CursorPage<T> = await fetchPage(cursor);
    items.push(...page.items);
    const next = page.nextCursor;
    if (next === null || next === '') return items;
    if (seen.has(next)) throw new ContractError([{ path: 'nextCursor', message: 'Repeated page cursor' }]);
    seen.add(next);
    cursor = next;
  }
}
