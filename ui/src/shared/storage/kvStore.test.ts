// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { kvStore, readJson } from './kvStore';
import { storageKeys } from './storageKeys';

const failing = (): Storage => {
  throw new DOMException('denied', 'SecurityError');
};

const brokenStorage = {
  getItem() {
    throw new Error('read failed');
  },
  setItem() {
    throw new DOMException('full', 'QuotaExceededError');
  },
  removeItem() {
    throw new Error('remove failed');
  },
} as unknown as Storage;

const isCounter = (value: unknown): { count: number } => {
  if (typeof value !== 'object' || value === null || typeof (value as { count?: unknown }).count !== 'number') {
    throw new Error('not a counter');
  }
  return value as { count: number };
};

beforeEach(() => localStorage.clear());

describe('kvStore', () => {
  it('reads, writes and removes through the page storage, shared by every store object', () => {
    const a = kvStore();
    const b = kvStore();
    a.set(storageKeys.locale, 'en');
    expect(b.get('locale')).toBe('en');
    expect(localStorage.getItem('locale')).toBe('en');
    b.remove('locale');
    expect(a.get('locale')).toBeNull();
  });

  it.each([
    ['storage that cannot be reached', failing],
    ['storage whose every call raises', () => brokenStorage],
  ])('never fails with %s', (_case, storage) => {
    const store = kvStore(storage);
    expect(store.get('opacity')).toBeNull();
    expect(() => store.set('opacity', '0.5')).not.toThrow();
    expect(() => store.remove('opacity')).not.toThrow();
  });
});

describe('readJson', () => {
  it.each([
    ['absent', null, null],
    ['not JSON', '{count:', null],
    ['JSON that fails the check', '{"count":"3"}', null],
    ['JSON null', 'null', null],
    ['a valid record', '{"count":3,"extra":true}', { count: 3, extra: true }],
  ])('%s', (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem('captureQueue', stored);
    expect(readJson(kvStore(), 'captureQueue', isCounter)).toEqual(expected);
  });

  it('gives what the check returns', () => {
    localStorage.setItem('captureQueue', '[1,2]');
    expect(readJson(kvStore(), 'captureQueue', (v) => (Array.isArray(v) ? v.length : 0))).toBe(2);
  });

  it('reads null when storage itself fails', () => {
    expect(readJson(kvStore(failing), 'captureQueue', isCounter)).toBeNull();
  });
});

describe('storageKeys', () => {
  it('names the twelve shared keys, each by its own name', () => {
    expect(Object.entries(storageKeys).map(([k, v]) => (k === v ? k : `${k}≠${v}`))).toEqual([
      'serverUrl',
      'deviceId',
      'nowNextCache',
      'captureQueue',
      'opacity',
      'snoozeShortMin',
      'autostartInitialised',
      'locale',
      'appearance',
      'widgets',
      'onboarding',
      'account',
    ]);
  });
});
