import { describe, expect, it } from 'vitest';
import { activeQuietUntil } from './quietTime';

const now = Date.parse('2024-03-01T10:00:00Z');

describe('activeQuietUntil', () => {
  it.each([
    [null, null],
    ['2024-03-01T11:00:00Z', '2024-03-01T11:00:00Z'],
    ['2024-03-01T12:30:00+02:00', '2024-03-01T12:30:00+02:00'],
    ['2024-03-01T10:00:00Z', null],
    ['2024-03-01T09:59:00Z', null],
    ['not a time', null],
  ])('reads %j as %j', (quietUntil, expected) => {
    expect(activeQuietUntil({ quietUntil }, now)).toBe(expected);
  });
});
