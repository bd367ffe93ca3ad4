import { describe, expect, it, vi } from 'vitest';
import { buildWhenShown, type PageVisibility } from './buildWhenShown';

class Page implements PageVisibility {
  visibilityState: DocumentVisibilityState = 'hidden';
  private listeners = new Set<() => void>();
  addEventListener(_type: string, listener: () => void) {
    this.listeners.add(listener);
  }
  removeEventListener(_type: string, listener: () => void) {
    this.listeners.delete(listener);
  }
  become(state: DocumentVisibilityState) {
    this.visibilityState = state;
    for (const l of [...this.listeners]) l();
  }
  get listening() {
    return this.listeners.size;
  }
}

describe('buildWhenShown', () => {
  it.each([
    ['never shown', 'hidden', [], 0],
    ['shown already', 'visible', [], 1],
    ['shown later', 'hidden', ['visible'], 1],
    ['shown, hidden and shown again', 'hidden', ['visible', 'hidden', 'visible'], 1],
    ['a change that leaves it hidden', 'hidden', ['hidden'], 0],
  ] as const)('builds once at the first showing: %s', (_name, start, changes, builds) => {
    const page = new Page();
    page.visibilityState = start;
    const build = vi.fn();
    buildWhenShown(build, page);
    for (const state of changes) page.become(state);
    expect(build).toHaveBeenCalledTimes(builds);
    expect(page.listening).toBe(builds === 1 ? 0 : 1);
  });

  it('builds once when told of the showing first, and not again when the page turns visible', () => {
    const page = new Page();
    const build = vi.fn();
    const shown = buildWhenShown(build, page);
    shown();
    page.become('visible');
    shown();
    expect(build).toHaveBeenCalledTimes(1);
    expect(page.listening).toBe(0);
  });
});
