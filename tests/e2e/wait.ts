// Checks and polling for scenarios: a failed check throws, and the runner reports its message.

export const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export function check(condition: boolean, message: string): asserts condition {
  if (!condition) throw new Error(message);
}

/** JSON text with object keys sorted, so that equal values compare equal in any key order. */
function canonical(value: unknown): string {
  return JSON.stringify(value, (_, v: unknown) =>
    v && typeof v === 'object' && !Array.isArray(v)
      ? Object.fromEntries(Object.entries(v as Record<string, unknown>).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)))
      : v,
  );
}

export function checkEqual<T>(actual: T, expected: T, what: string): void {
  const a = canonical(actual);
  const e = canonical(expected);
  if (a !== e) throw new Error(`${what}: expected ${e}, got ${a}`);
}

/** Polls `probe` until it gives a value other than undefined; fails with `what` after the time-out. */
export async function waitFor<T>(what: string, probe: () => Promise<T | undefined> | T | undefined, timeoutMs = 5000): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  let last: unknown;
  for (;;) {
    try {
      const value = await probe();
      if (value !== undefined) return value;
    } catch (e) {
      last = e;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}${last ? ` (last error: ${String(last instanceof Error ? last.message : last)})` : ''}`);
    }
    await sleep(50);
  }
}
