import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clock } from '../../shared/hooks/clock';
import { heartbeatLoop } from './heartbeatLoop';

const START = Date.parse('2024-03-01T10:00:00.000Z');

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(START);
});
afterEach(() => vi.useRealTimers());

function loop(idle: () => Promise<number | null>, send = vi.fn(async (_at?: string) => undefined)) {
  return { send, heartbeat: heartbeatLoop({ clock, idleSeconds: idle, send }) };
}

describe('heartbeatLoop', () => {
  it.each<[string, number | null, unknown[][]]>([
    ['idle for exactly 300 s sends when that was', 300, [['2024-03-01T09:55:00.000Z']]],
    ['idle for 1.5 s sends the time to the millisecond', 1.5, [['2024-03-01T09:59:58.500Z']]],
    ['idle for 301 s sends nothing', 301, []],
    ['idle for a shade over 300 s sends nothing', 300.001, []],
    ['no idle time sends a beat without a time', null, [[]]],
  ])('%s', async (_case, idle, calls) => {
    const { send, heartbeat } = loop(async () => idle);
    await heartbeat.beat();
    expect(send.mock.calls).toEqual(calls);
  });

  it.each([
    ['the idle time cannot be read', () => Promise.reject(new Error('no X11')), vi.fn(async () => undefined)],
    ['the server is out of reach', async () => 0, vi.fn(() => Promise.reject(new Error('network')))],
  ])('swallows a failure when %s', async (_case, idle, send) => {
    await expect(loop(idle, send).heartbeat.beat()).resolves.toBeUndefined();
  });

  it('beats once a minute from start, not at once, with one timer however often started', async () => {
    const { send, heartbeat } = loop(async () => 0);
    heartbeat.start();
    heartbeat.start();
    await vi.advanceTimersByTimeAsync(59999);
    expect(send).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    await vi.advanceTimersByTimeAsync(60000);
    expect(send).toHaveBeenCalledTimes(2);
    heartbeat.stop();
    await vi.advanceTimersByTimeAsync(600000);
    expect(send).toHaveBeenCalledTimes(2);
  });
});
