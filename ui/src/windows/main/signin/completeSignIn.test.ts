import { describe, expect, it, vi } from 'vitest';
import type { KvStore } from '../../../shared/storage';
import { completeSignIn } from './completeSignIn';

function memoryStore(initial: Record<string, string> = {}): KvStore {
  const stored = new Map(Object.entries(initial));
  return { get: (k) => stored.get(k) ?? null, set: (k, v) => void stored.set(k, v), remove: (k) => void stored.delete(k) };
}

describe('completeSignIn', () => {
  it('starts the session, then switches start at login on the first time only', async () => {
    const kv = memoryStore();
    const calls: string[] = [];
    const hub = { paired: async () => void calls.push('paired') };
    const enable = vi.fn(async () => void calls.push('enable'));
    await completeSignIn(hub, kv, enable);
    await completeSignIn(hub, kv, enable);
    expect(calls).toEqual(['paired', 'enable', 'paired']);
    expect(kv.get('autostartInitialised')).toBe('1');
  });

  it('remembers the question even when switching on failed', async () => {
    const kv = memoryStore();
    await completeSignIn({ paired: async () => undefined }, kv, () => Promise.reject('no autostart folder'));
    expect(kv.get('autostartInitialised')).toBe('1');
  });

  it('leaves start at login alone where the question was asked before', async () => {
    const enable = vi.fn(async () => null);
    await completeSignIn({ paired: async () => undefined }, memoryStore({ autostartInitialised: '1' }), enable);
    expect(enable).not.toHaveBeenCalled();
  });

  it('fails, without touching start at login, when the hub does not take the session', async () => {
    const kv = memoryStore();
    const enable = vi.fn(async () => null);
    await expect(completeSignIn({ paired: () => Promise.reject(new Error('network')) }, kv, enable)).rejects.toThrow('network');
    expect(enable).not.toHaveBeenCalled();
    expect(kv.get('autostartInitialised')).toBeNull();
  });
});
