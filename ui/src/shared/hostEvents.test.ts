// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { HOST_EVENT, type HostEventDetail } from './host';
import { collectHostEvents, REPLACED, RETRY_MS, type CollectDeps } from './hostEvents';

/** A shell whose answers to the collecting calls are scripted, one per call, in order. */
function scriptedShell(answers: Array<{ events: unknown } | { failure: unknown }>) {
  const heard: HostEventDetail[] = [];
  const target = new EventTarget();
  target.addEventListener(HOST_EVENT, (e) => heard.push((e as CustomEvent<HostEventDetail>).detail));
  const calls: string[] = [];
  const waits: number[] = [];
  const deps: CollectDeps = {
    invoke: async (command) => {
      calls.push(command);
      const answer = answers.shift() ?? { failure: REPLACED };
      if ('failure' in answer) throw answer.failure;
      return answer.events;
    },
    target,
    wait: async (ms) => {
      waits.push(ms);
    },
  };
  return { deps, heard, calls, waits };
}

describe('collectHostEvents', () => {
  it('dispatches every answered event in order and calls again after each answer', async () => {
    const a = { event: 'hub:state', payload: 1 };
    const b = { event: 'window:opened', payload: null };
    const c = { event: 'hub:state', payload: 2 };
    const shell = scriptedShell([{ events: [a, b] }, { events: [c] }]);
    await collectHostEvents(shell.deps);
    expect(shell.heard).toEqual([a, b, c]);
    expect(shell.calls).toEqual(Array(3).fill('host:core:event|collect'));
    expect(shell.waits).toEqual([]);
  });

  it.each([
    ['a failed call', { failure: 'the command gave no answer' }],
    ['an answer that is not a list', { events: null }],
  ])('waits before calling again after %s', async (_, bad) => {
    const e = { event: 'x', payload: 0 };
    const shell = scriptedShell([bad, { events: [e] }]);
    await collectHostEvents(shell.deps);
    expect(shell.heard).toEqual([e]);
    expect(shell.waits).toEqual([RETRY_MS]);
  });

  it('stops when a newer collector of the same window took over', async () => {
    const shell = scriptedShell([{ failure: REPLACED }, { events: [{ event: 'late', payload: 0 }] }]);
    await collectHostEvents(shell.deps);
    expect(shell.calls).toHaveLength(1);
    expect(shell.heard).toEqual([]);
  });
});
