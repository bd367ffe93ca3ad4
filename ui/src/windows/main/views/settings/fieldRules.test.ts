import { describe, expect, it } from 'vitest';
import { readPhone, readWholeNumber } from './fieldRules';

describe('number fields', () => {
  it.each([
    ['7', 7], // between the arrows' steps of 5
    ['5', 5],
    ['720', 720],
    [' 30 ', 30],
    ['721', null],
    ['4', null],
    ['12.5', null],
    ['', null],
    ['  ', null],
    ['abc', null],
  ])('reads "%s" within 5..720 as %s', (text, value) => {
    expect(readWholeNumber(text, 5, 720)).toBe(value);
  });

  it('holds each field to its own range', () => {
    expect(readWholeNumber('121', 5, 120)).toBeNull();
    expect(readWholeNumber('120', 5, 120)).toBe(120);
  });
});

describe('the phone field', () => {
  it.each([
    ['+972 50-123-4567', '+972501234567'],
    ['\t+1 555 123 4567 ', '+15551234567'],
    ['+1234567', '+1234567'], // the shortest: a digit 1 to 9, then six digits
    ['+123456789012345', '+123456789012345'], // the longest: fifteen digits
  ])('sends "%s" as %s', (text, phone) => {
    expect(readPhone(text)).toEqual({ ok: true, phone });
  });

  it.each([['0501234567'], ['972501234567'], ['+0501234567'], ['+123456'], ['+1234567890123456'], ['+972 50 abc']])(
    'refuses "%s"',
    (text) => {
      expect(readPhone(text)).toEqual({ ok: false });
    },
  );

  it('reads an emptied field, blanks and dashes alone included, as no number', () => {
    expect(readPhone('')).toEqual({ ok: true, phone: null });
    expect(readPhone(' - ')).toEqual({ ok: true, phone: null });
  });
});
