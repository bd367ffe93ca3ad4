// zod's functional API: each schema carries only the few methods of its base, so what the
// contract does not use stays out of the bundle. It has no messages of its own; the English ones
// are those the full API gives by default, which checks report and the fake server sends back.
import { z } from 'zod/mini';

z.config(z.locales.en());

export { z };

/**
 * A record whose schema is built on its first check. Pages load the whole contract but check few
 * records, and building every schema up front was most of what loading it cost.
 */
export function lazyRecord<T extends z.ZodMiniType>(build: () => T): z.ZodMiniLazy<T> {
  return z.lazy(build);
}

/** A value made on first use and kept: field sets that several lazy records share. */
export function once<T>(make: () => T): () => T {
  let made: { value: T } | undefined;
  return () => (made ??= { value: make() }).value;
}
