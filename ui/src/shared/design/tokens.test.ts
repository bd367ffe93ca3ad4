import { Window } from 'happy-dom';
import { describe, expect, it } from 'vitest';
import { wordmarkCss } from './art';
import { colorTokens, emojiFamily, fontFamily, tokensCss } from './tokens';

type Env = { prefersDark: boolean; prefersReduced: boolean; theme?: string; motion?: string };

/** Computed custom properties of the root and of an area element, in a page holding the sheet. */
function computed({ prefersDark, prefersReduced, theme, motion }: Env) {
  const window = new Window({
    settings: { device: { prefersColorScheme: prefersDark ? 'dark' : 'light', prefersReducedMotion: prefersReduced ? 'reduce' : 'no-preference' } },
  });
  const { document } = window;
  const style = document.createElement('style');
  style.textContent = `${tokensCss()}\n${wordmarkCss()}`;
  document.head.appendChild(style);
  if (theme) document.documentElement.setAttribute('data-theme', theme);
  if (motion) document.documentElement.setAttribute('data-motion', motion);
  const chip = document.createElement('span');
  chip.setAttribute('data-area', 'health');
  document.body.appendChild(chip);
  const root = window.getComputedStyle(document.documentElement);
  const area = window.getComputedStyle(chip);
  const read = (name: string) => root.getPropertyValue(name).trim();
  const result = {
    read,
    motion: ['--motion-fast', '--motion-base', '--motion-slow'].map(read),
    areaFill: area.getPropertyValue('--area-fill').trim(),
    areaText: area.getPropertyValue('--area-text').trim(),
  };
  window.close();
  return result;
}

describe('token sheet', () => {
  it.each([
    [undefined, false, 'light'],
    [undefined, true, 'dark'],
    ['light', true, 'light'],
    ['dark', false, 'dark'],
    ['dark', true, 'dark'],
  ] as const)('data-theme %s with a dark system preference %s shows %s', (theme, prefersDark, shown) => {
    const page = computed({ theme, prefersDark, prefersReduced: false });
    const index = shown === 'light' ? 0 : 1;
    for (const [key, pair] of Object.entries(colorTokens)) {
      const property = `--color-${key.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`;
      expect(page.read(property), property).toBe(pair[index]);
    }
    expect(page.read('--brand-cyan')).toBe(shown === 'light' ? '#12D8FA' : '#3DE2FF');
    expect(page.read('--space-5')).toBe('20px');
  });

  it.each([
    [undefined, true, ['0ms', '0ms', '0ms']],
    ['full', true, ['120ms', '200ms', '400ms']],
    ['reduce', false, ['0ms', '0ms', '0ms']],
    [undefined, false, ['120ms', '200ms', '400ms']],
  ] as const)('data-motion %s with reduced motion preferred %s gives %j', (motion, prefersReduced, durations) => {
    expect(computed({ motion, prefersReduced, prefersDark: false }).motion).toEqual(durations);
  });

  it.each([false, true])('takes an area’s colours from the theme (dark %s)', (prefersDark) => {
    const page = computed({ prefersDark, prefersReduced: false });
    expect(page.areaFill).toBe(prefersDark ? '#173636' : '#D9F2F2');
    expect(page.areaText).toBe(prefersDark ? '#A2E2E2' : '#1A6464');
  });

  it('holds 45 colours, written as the palette gives them, in both theme blocks', () => {
    const css = tokensCss();
    expect(Object.keys(colorTokens)).toHaveLength(45);
    expect(css).toContain('  --color-surface-glass: rgba(255, 255, 255, 0.86);\n');
    expect(css).toContain('    --color-shadow: rgba(0, 0, 0, 0.35);\n');
    expect(css.match(/--color-bg:/g)).toHaveLength(3);
    expect(css.match(/--font-family:/g)).toHaveLength(1);
  });

  it('reaches the colour emoji family right after Rubik, before any family of one-colour symbols', () => {
    const families = fontFamily.split(',').map((f) => f.trim().replace(/^'(.*)'$/, '$1'));
    expect(families.slice(0, 3)).toEqual(['Rubik Variable', 'Rubik', emojiFamily]);
    expect(families.at(-1)).toBe('sans-serif');
    expect(tokensCss()).toContain(`  --font-family: ${fontFamily};\n`);
  });
});
