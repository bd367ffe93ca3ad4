import { describe, expect, it } from 'vitest';
import type { KvStore } from '../../../../shared/storage';
import { readBreakUntil, readStepChoice, startBreak } from './focusStore';

function memoryStore(entries: Record<string, string> = {}): KvStore {
  const map = new Map(Object.entries(entries));
  return {
    get: (key) => map.get(key) ?? null,
    set: (key, value) => void map.set(key, value),
    remove: (key) => void map.delete(key),
  };
}

const session = '01HV0000000000000000000001';

describe('the stored step choice', () => {
  it.each([
    ['this session’s choice', JSON.stringify({ sessionId: session, stepId: 'S2' }), 'S2'],
    ['another session’s choice', JSON.stringify({ sessionId: 'other', stepId: 'S2' }), null],
    ['unreadable JSON', '{sessionId', null],
    ['a step id that is no text', JSON.stringify({ sessionId: session, stepId: 7 }), null],
    ['JSON null', 'null', null],
  ])('%s reads as %s', (_case, stored, expected) => {
    expect(readStepChoice(memoryStore({ focusStep: stored }), session)).toBe(expected);
  });
});

describe('the stored break end', () => {
  it.each([
    ['1767225600000', 1767225600000],
    ['0', null],
    ['-5', null],
    ['soon', null],
    ['', null],
    ['Infinity', null],
    ['0x6975e600', null],
    ['1.7e12', null],
  ])('%j reads as %s', (stored, expected) => {
    expect(readBreakUntil(memoryStore({ focusBreakUntil: stored }))).toBe(expected);
  });

  it('starts five minutes from now, as decimal text', () => {
    const store = memoryStore();
    const until = startBreak(store, new Date(1000));
    expect(until).toBe(301000);
    expect(store.get('focusBreakUntil')).toBe('301000');
  });
});
