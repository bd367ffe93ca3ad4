// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { applyAppearance, defaultAppearance, parseAppearance } from './appearance';

describe('parseAppearance', () => {
  it.each([undefined, null, '', 'not json', '[1]', '42', 'null', '"dark"'])('gives the defaults for %j', (text) => {
    expect(parseAppearance(text)).toEqual({ theme: 'system', motion: 'system', mascot: true });
  });

  it.each([
    ['{"theme":"dark"}', { theme: 'dark', motion: 'system', mascot: true }],
    ['{"theme":"blue","motion":"full","mascot":"no"}', { theme: 'system', motion: 'full', mascot: true }],
    ['{"mascot":false,"extra":1}', { theme: 'system', motion: 'system', mascot: false }],
    ['{"theme":"light","motion":"reduce","mascot":true}', { theme: 'light', motion: 'reduce', mascot: true }],
  ])('keeps each valid field of %s', (text, expected) => {
    expect(parseAppearance(text)).toEqual(expected);
  });
});

describe('applyAppearance', () => {
  const root = () => document.documentElement;

  it('sets both attributes for explicit choices and removes them for the system’s', () => {
    applyAppearance({ theme: 'light', motion: 'reduce' });
    expect(root().getAttribute('data-theme')).toBe('light');
    expect(root().getAttribute('data-motion')).toBe('reduce');
    applyAppearance(defaultAppearance);
    expect(root().hasAttribute('data-theme')).toBe(false);
    expect(root().hasAttribute('data-motion')).toBe(false);
  });

  it('marks a given element', () => {
    const element = document.createElement('div');
    applyAppearance({ theme: 'dark', motion: 'full' }, element);
    expect(element.getAttribute('data-theme')).toBe('dark');
    expect(element.getAttribute('data-motion')).toBe('full');
  });
});
