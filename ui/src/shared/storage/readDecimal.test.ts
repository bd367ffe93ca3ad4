import { describe, expect, it } from 'vitest';
import { readDecimal } from './readDecimal';

describe('readDecimal', () => {
  it.each<[string | null, number]>([
    ['20', 20],
    ['0.85', 0.85],
    ['-3', -3],
    [' 15 ', 15],
    ['12.5', 12.5],
    ['0x14', NaN],
    ['0b11', NaN],
    ['0o17', NaN],
    ['1e1', NaN],
    ['Infinity', NaN],
    ['', NaN],
    ['  ', NaN],
    ['20px', NaN],
    [null, NaN],
  ])('reads %j as %s', (text, value) => {
    expect(readDecimal(text)).toBe(value);
  });
});
