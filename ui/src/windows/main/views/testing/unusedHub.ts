import type { Hub } from '../../../../shared/hub';

/** The hub of a test whose views make no hub calls: every call fails, as with no hub at all. */
export const unusedHub = new Proxy(
  {},
  { get: (_target, name) => (name === 'then' ? undefined : () => Promise.reject(new Error('no hub here'))) },
) as Hub;
