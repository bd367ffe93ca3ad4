import { describe, expect, it, vi } from 'vitest';
import { kvStore } from '../../../../shared/storage';
import { accountDeleted, markAccountDeleted, signOutAfterDeletion } from './accountDeletion';

function memoryKv(entries: Record<string, string> = {}) {
  const map = new Map(Object.entries(entries));
  const storage = {
    getItem: (key: string) => map.get(key) ?? null,
    setItem: (key: string, value: string) => void map.set(key, value),
    removeItem: (key: string) => void map.delete(key),
  } as unknown as Storage;
  return { kv: kvStore(() => storage), map };
}

function setUp(unpairFailures: number, options: { tokenDelete?: () => Promise<null> } = {}) {
  const { kv, map } = memoryKv({ deviceId: 'D1', nowNextCache: '{}', serverUrl: 'http://srv.test' });
  let paired = true;
  let failures = unpairFailures;
  const hub = {
    unpair: vi.fn(async () => {
      if (failures-- > 0) throw new Error('network');
      paired = false;
    }),
    paired: vi.fn(async () => {
      paired = false;
    }),
  };
  const tokenStore = { delete: vi.fn(options.tokenDelete ?? (async () => null)) };
  const waits: number[] = [];
  const run = () =>
    signOutAfterDeletion({
      hub,
      host: { kv, tokenStore },
      stillPaired: () => paired,
      wait: async (ms) => void waits.push(ms),
    });
  return { kv, map, hub, tokenStore, waits, run };
}

describe('signing out after the account was deleted', () => {
  it('asks the hub again after a failed sign-out', async () => {
    const s = setUp(2);
    await s.run();
    expect(s.hub.unpair).toHaveBeenCalledTimes(3);
    expect(s.waits).toEqual([1000, 3000]);
    expect(s.tokenStore.delete).not.toHaveBeenCalled();
  });

  it('finishes here when the hub keeps failing: token and device record gone, the hub restarted', async () => {
    const s = setUp(99);
    await s.run();
    expect(s.hub.unpair).toHaveBeenCalledTimes(3);
    expect(s.tokenStore.delete).toHaveBeenCalledOnce();
    expect([...s.map.keys()].sort()).toEqual(['deletedAccount', 'serverUrl']);
    expect(s.hub.paired).toHaveBeenCalledOnce();
  });

  it('leaves the hub as it is when the token cannot be removed either', async () => {
    const s = setUp(99, { tokenDelete: async () => Promise.reject(new Error('locked')) });
    await expect(s.run()).resolves.toBeUndefined();
    expect(s.hub.paired).not.toHaveBeenCalled();
  });

  it('stops asking once the hub reports the sign-out', async () => {
    const s = setUp(0);
    await s.run();
    await s.run();
    expect(s.hub.unpair).toHaveBeenCalledOnce();
  });
});

describe('the deletion mark', () => {
  it('belongs to the device whose account went, not to a later sign-in', () => {
    const { kv } = memoryKv({ deviceId: 'D1' });
    expect(accountDeleted(kv)).toBe(false);
    markAccountDeleted(kv);
    expect(accountDeleted(kv)).toBe(true);
    kv.set('deviceId', 'D2');
    expect(accountDeleted(kv)).toBe(false);
  });
});
