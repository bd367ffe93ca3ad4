// Pins the process's time zone for a test file; the engine reads TZ afresh when it changes.
import { afterAll, beforeAll } from 'vitest';

export function pinTimeZone(zone: string): void {
  const before = process.env['TZ'];
  beforeAll(() => {
    process.env['TZ'] = zone;
  });
  afterAll(() => {
    if (before === undefined) delete process.env['TZ'];
    else process.env['TZ'] = before;
  });
}
