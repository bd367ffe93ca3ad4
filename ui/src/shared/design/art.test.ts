// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';

// The art counter belongs to the page; each test starts with a fresh page module.
let art: typeof import('./art');
beforeEach(async () => {
  vi.resetModules();
  art = await import('./art');
});

const gradientIds = (svg: string) => [...svg.matchAll(/<linearGradient id="([^"]+)"/g)].map((m) => m[1]);

describe('brand art', () => {
  it('gives the first logo the ids vl0t, vl0l, vl0r, vl0d and vl0h, used by its shapes', () => {
    const svg = art.logoSvg();
    expect(gradientIds(svg)).toEqual(['vl0t', 'vl0l', 'vl0r', 'vl0d', 'vl0h']);
    for (const id of gradientIds(svg)) expect(svg).toContain(`url(#${id})`);
  });

  it('counts logos and mascots together, in base 36', () => {
    const ids = Array.from({ length: 37 }, (_, i) => (i % 2 ? art.mascotSvg() : art.logoSvg())).map((svg) => gradientIds(svg)[0]);
    expect(ids[0]).toBe('vl0t');
    expect(ids[1]).toBe('vl1s');
    expect(ids[10]).toBe('vlat');
    expect(ids[36]).toBe('vl10t');
  });

  it('draws the calm mouth unless asked for the happy one', () => {
    expect(art.mascotSvg()).toContain('d="M40 57 c3 3 13 3 16 0"');
    expect(art.mascotSvg('happy')).toContain('d="M38 56 c4 6 16 6 20 0"');
  });

  it('parses as decorative SVG whose colours are all custom properties', () => {
    const host = document.createElement('div');
    host.innerHTML = art.logoSvg() + art.mascotSvg();
    const svgs = host.querySelectorAll('svg');
    expect(svgs).toHaveLength(2);
    for (const svg of svgs) {
      expect(svg.getAttribute('aria-hidden')).toBe('true');
      expect(svg.namespaceURI).toBe('http://www.w3.org/2000/svg');
    }
    expect(host.innerHTML).not.toMatch(/#[0-9A-Fa-f]{3,6}\b(?!\))/);
  });

  it('writes the wordmark as two adjacent halves, left to right', () => {
    const host = document.createElement('div');
    host.innerHTML = art.wordmarkHtml();
    const mark = host.firstElementChild!;
    expect(mark.className).toBe('wordmark');
    expect(mark.getAttribute('dir')).toBe('ltr');
    expect([...mark.children].map((c) => [c.className, c.textContent])).toEqual([
      ['wordmark-a', 'Vel'],
      ['wordmark-b', 'mora'],
    ]);
    expect(mark.textContent).toBe('Velmora');
  });

  it('escapes the five markup characters', () => {
    expect(art.escapeHtml(`<a href="x">Tom & Jerry's</a>`)).toBe('&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&apos;s&lt;/a&gt;');
  });
});
