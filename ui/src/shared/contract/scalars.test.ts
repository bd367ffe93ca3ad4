import { describe, expect, it } from 'vitest';
import { check } from './check';
import {
  dateTimeFormat,
  emailFormat,
  inputDateTimeFormat,
  passwordFormat,
  phoneFormat,
  PHONE_MESSAGE,
  timeOfDayFormat,
  ulidFormat,
} from './scalars';
import { PageQuery } from './requests';

describe('date-time formats', () => {
  it.each([
    ['2024-02-29T10:00:00Z', true, true],
    ['2023-02-29T10:00:00Z', false, false],
    ['2000-02-29T10:00:00Z', true, true],
    ['1900-02-29T10:00:00Z', false, false],
    ['2024-04-31T10:00:00Z', false, false],
    ['2024-13-01T10:00:00Z', false, false],
    ['2024-03-01T10:00Z', false, false],
    ['2024-03-01T10:00:00.123456+02:00', true, true],
    ['2024-03-01T10:00:00-23:59', true, true],
    ['2024-03-01T10:00:00+24:00', false, false],
    ['2024-03-01T10:00:00+0200', false, false],
    ['2024-03-01T24:00:00Z', false, false],
    ['2024-03-01T10:60:00Z', false, false],
    ['2024-03-01T10:00:00', false, true],
    ['2024-03-01T10:00', false, true],
    ['2024-03-01T10:00:00.5', false, true],
    ['2024-03-01 10:00:00Z', false, false],
    ['2024-03-01', false, false],
  ])('%s: answer %s, request %s', (value, inAnswer, inRequest) => {
    expect(dateTimeFormat.safeParse(value).success).toBe(inAnswer);
    expect(inputDateTimeFormat.safeParse(value).success).toBe(inRequest);
  });
});

describe('ulidFormat', () => {
  it('accepts 26 upper-case Crockford characters', () => {
    expect(check(ulidFormat, '01ARZ3NDEKTSV4RRFFQ69G5FAV').ok).toBe(true);
  });

  it.each([
    ['lower case', '01arz3ndektsv4rrffq69g5fav'],
    ['I', '01ARZ3NDEKTSV4RRFFQ69G5FAI'],
    ['L', '01ARZ3NDEKTSV4RRFFQ69G5FAL'],
    ['O', '01ARZ3NDEKTSV4RRFFQ69G5FAO'],
    ['U', '01ARZ3NDEKTSV4RRFFQ69G5FAU'],
    ['25 characters', '01ARZ3NDEKTSV4RRFFQ69G5FA'],
    ['27 characters', '01ARZ3NDEKTSV4RRFFQ69G5FAVV'],
  ])('refuses %s with "Invalid ULID"', (_, value) => {
    const result = check(ulidFormat, value);
    expect(result.ok).toBe(false);
    if (!result.ok) expect(result.error.issues[0]?.message).toBe('Invalid ULID');
  });
});

describe('emailFormat', () => {
  it.each([
    ['  Dana.Levi@Example.COM ', 'dana.levi@example.com'],
    ["o'neil+tag@mail.co.il", "o'neil+tag@mail.co.il"],
  ])('reads %j as %j', (typed, value) => {
    expect(check(emailFormat, typed)).toEqual({ ok: true, value });
  });

  it.each(['dana', 'dana@example', 'dana@.com', 'dana.@example.com', '@example.com', 'a@b.c'])(
    'refuses %j with "Invalid email"',
    (value) => {
      const result = check(emailFormat, value);
      expect(result.ok).toBe(false);
      if (!result.ok) expect(result.error.issues.map((i) => i.message)).toContain('Invalid email');
    },
  );

  it('refuses an address longer than 254 characters', () => {
    expect(check(emailFormat, `${'a'.repeat(250)}@example.com`).ok).toBe(false);
  });
});

describe('passwordFormat', () => {
  it.each([
    ['1234567', false],
    ['12345678', true],
    ['x'.repeat(200), true],
    ['x'.repeat(201), false],
    ['  pass  ', true],
  ])('%j passes: %s', (value, ok) => {
    expect(check(passwordFormat, value).ok).toBe(ok);
  });

  it('reports "At least 8 characters" and keeps blanks', () => {
    const short = check(passwordFormat, 'abc');
    expect(short.ok ? '' : short.error.issues[0]?.message).toBe('At least 8 characters');
    expect(check(passwordFormat, ' secret1 ')).toEqual({ ok: true, value: ' secret1 ' });
  });
});

describe('time of day and phone', () => {
  it.each([
    ['00:00', true],
    ['23:59', true],
    ['24:00', false],
    ['9:30', false],
    ['12:60', false],
  ])('time %s passes: %s', (value, ok) => {
    expect(timeOfDayFormat.safeParse(value).success).toBe(ok);
  });

  it.each([
    ['+972501234567', true],
    ['+1234567', true],
    ['+123456', false],
    ['+0123456789', false],
    ['+1234567890123456', false],
    ['0501234567', false],
  ])('phone %s passes: %s', (value, ok) => {
    const result = check(phoneFormat, value);
    expect(result.ok).toBe(ok);
    if (!result.ok) expect(result.error.issues[0]?.message).toBe(PHONE_MESSAGE);
  });

  it('words the phone message with a sample that passes the format', () => {
    expect(PHONE_MESSAGE).toMatch(/^Use international form, e\.g\. /);
    const sample = PHONE_MESSAGE.split(' ').at(-1) ?? '';
    expect(phoneFormat.safeParse(sample).success).toBe(true);
  });
});

describe('query numbers', () => {
  it.each([
    [{ limit: '20' }, 20],
    [{ limit: 7 }, 7],
    [{}, 50],
  ])('reads %j with limit %s', (query, limit) => {
    expect(check(PageQuery, query)).toEqual({ ok: true, value: { limit } });
  });

  it.each(['0', '201', 0, 201, '2.5', 'ten'])('refuses limit %j', (limit) => {
    expect(check(PageQuery, { limit }).ok).toBe(false);
  });

  it('refuses integers beyond the safe range', () => {
    expect(check(PageQuery, { limit: 2 ** 53 }).ok).toBe(false);
  });
});
