import { describe, expect, it } from 'vitest';
import { deviceName } from './deviceName';

describe('deviceName', () => {
  it.each([
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Desktop (Windows)'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', 'Desktop (macOS)'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', 'Desktop (Linux)'],
    ['Mozilla/5.0 (X11; FreeBSD amd64)', 'Desktop (PC)'],
  ])('%s', (agent, name) => {
    expect(deviceName(agent)).toBe(name);
  });
});
