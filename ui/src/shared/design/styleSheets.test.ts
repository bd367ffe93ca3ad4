import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { wordmarkCss } from './art';
import { tokensCss } from './tokens';

const sheets = {
  base: readFileSync(resolve(import.meta.dirname, '../../../pages/base.css'), 'utf8'),
  kit: readFileSync(resolve(import.meta.dirname, 'kit.css'), 'utf8'),
  wordmark: wordmarkCss(),
};

const defined = new Set([...tokensCss().matchAll(/(--[a-z0-9-]+):/g)].map((m) => m[1]));

describe.each(Object.entries(sheets))('the %s sheet', (_name, css) => {
  it('uses only custom properties the token sheet defines', () => {
    const used = [...css.matchAll(/var\((--[a-z0-9-]+)\)/g)].map((m) => m[1]!);
    expect(used.length).toBeGreaterThan(0);
    expect(used.filter((name) => !defined.has(name))).toEqual([]);
  });

  it('takes every transition and animation duration from a motion property', () => {
    const timed = [...css.matchAll(/(?:transition|animation)[^:;{]*:([^;]+);/g)].map((m) => m[1]!);
    for (const value of timed) expect(value.replace(/var\(--motion-[a-z]+\)/g, '')).not.toMatch(/\d(ms|s)\b/);
  });
});

describe('the base sheet', () => {
  it('loads the six Rubik variable faces, normal style, in subset order, with their ranges', () => {
    expect(sheets.base).toContain("@import '@fontsource-variable/rubik';");
    const faces = readFileSync(resolve(import.meta.dirname, '../../../node_modules/@fontsource-variable/rubik/index.css'), 'utf8');
    const blocks = [...faces.matchAll(/@font-face \{([^}]+)\}/g)].map((m) => m[1]!);
    const files = blocks.map((b) => /files\/rubik-([a-z-]+)-wght-normal\.woff2\) format\('woff2-variations'\)/.exec(b)?.[1]);
    expect(files).toEqual(['arabic', 'cyrillic-ext', 'cyrillic', 'hebrew', 'latin-ext', 'latin']);
    for (const b of blocks) {
      expect(b).toContain("font-family: 'Rubik Variable';");
      expect(b).toContain('font-weight: 300 900;');
      expect(b).toContain('font-display: swap;');
    }
    expect(blocks[3]).toContain('unicode-range: U+0307-0308,U+0590-05FF,U+200C-2010,U+20AA,U+25CC,U+FB1D-FB4F;');
  });
});
