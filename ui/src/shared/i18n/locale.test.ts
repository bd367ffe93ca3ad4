// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { localeDirection } from './direction';
import { applyLocale, currentLocale, detectLocale, isLocale, recordOf } from './locale';

afterEach(() => applyLocale('he'));

describe('detectLocale', () => {
  it.each([undefined, null, '', '   ', 'he', 'HE', 'he-IL', ' he-IL ', 'iw-IL', 'iw', 'He-il'])('%j gives Hebrew', (text) => {
    expect(detectLocale(text)).toBe('he');
  });

  it.each(['hebrew', 'he_IL', 'en-US', 'fr', 'ar', 'hex', 'iwx'])('%j gives English', (text) => {
    expect(detectLocale(text)).toBe('en');
  });
});

describe('isLocale', () => {
  it.each([
    ['he', true],
    ['en', true],
    ['HE', false],
    ['fr', false],
    [null, false],
    [1, false],
  ])('%j → %s', (value, expected) => {
    expect(isLocale(value)).toBe(expected);
  });
});

describe('applyLocale', () => {
  it('starts in Hebrew and flips the document’s language and direction both ways', () => {
    expect(currentLocale()).toBe('he');
    applyLocale('en');
    expect(currentLocale()).toBe('en');
    expect(document.documentElement.getAttribute('lang')).toBe('en');
    expect(document.documentElement.getAttribute('dir')).toBe('ltr');
    applyLocale('he');
    expect(currentLocale()).toBe('he');
    expect(document.documentElement.getAttribute('lang')).toBe('he');
    expect(document.documentElement.getAttribute('dir')).toBe('rtl');
  });

  it('marks a given element instead of the document root', () => {
    const element = document.createElement('section');
    applyLocale('en', element);
    expect(element.getAttribute('dir')).toBe('ltr');
    expect(document.documentElement.getAttribute('dir')).not.toBe('ltr');
  });
});

describe('localeDirection', () => {
  it.each(['he', 'en'] as const)('gives %s the direction its record holds', (locale) => {
    expect(localeDirection[locale]).toBe(recordOf(locale).dir);
  });
});
