import { describe, expect, it } from 'vitest';
import { viewNames } from '../../../shared/hub';
import { navGroups, readStoredView, viewAtPosition } from './viewTable';

describe('readStoredView', () => {
  it.each([
    ['reminders', 'tasks'],
    ['chat', 'coach'],
    ['settings', 'settings'],
    ['xyz', 'home'],
    ['toString', 'home'],
    ['constructor', 'home'],
    ['__proto__', 'home'],
    ['', 'home'],
    [null, 'home'],
  ])('%j opens %s', (stored, view) => {
    expect(readStoredView(stored)).toBe(view);
  });
});

describe('shortcut positions', () => {
  it.each([
    [1, 'home'],
    [3, 'focus'],
    [9, 'settings'],
    [0, null],
    [10, null],
    [1.5, null],
  ])('%d gives %s', (position, view) => {
    expect(viewAtPosition(position)).toBe(view);
  });

  it('follow the sidebar: the groups in order, then settings', () => {
    expect([...navGroups.flatMap((g) => g.views), 'settings']).toEqual([...viewNames]);
  });
});
