import { describe, expect, it } from 'vitest';
import type { Mode } from '../../shared/contract';
import { barScaler } from './barScale';
import { kindFromSearch } from './widgetKind';

describe('barScaler', () => {
  it('grows the window by half for the mode important and back for any other, once per change', () => {
    const asked: Array<[number, { width: number; height: number }]> = [];
    const report = barScaler(async (factor, base) => void asked.push([factor, base]));
    const medium = { width: 340, height: 110 };
    const modes: Mode[] = ['normal', 'important', 'important', 'critical', 'offline', 'important'];
    for (const mode of modes) report(mode, medium);
    expect(asked).toEqual([
      [1.5, medium],
      [1, medium],
      [1.5, medium],
    ]);
  });

  it('does not resize for a size change at the same factor', () => {
    const asked: number[] = [];
    const report = barScaler(async (factor) => void asked.push(factor));
    report('normal', { width: 340, height: 110 });
    report('normal', { width: 380, height: 150 });
    expect(asked).toEqual([]);
  });
});

describe('kindFromSearch', () => {
  it.each([
    ['?kind=today', 'today'],
    ['?kind=reminder&x=1', 'reminder'],
    ['?kind=nownext', 'nownext'],
    ['', 'nownext'],
    ['?kind=weather', 'nownext'],
    ['?kind=Today', 'nownext'],
    ['?kind=', 'nownext'],
  ])('%s shows %s', (search, kind) => {
    expect(kindFromSearch(search)).toBe(kind);
  });
});
