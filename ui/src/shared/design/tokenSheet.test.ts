import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { tokenSheet } from './tokenSheet';

const ui = resolve(import.meta.dirname, '../../..');
const pages = resolve(ui, 'pages');

describe('the token sheet', () => {
  it('is written out as the pages see it', async () => {
    await expect(tokenSheet()).toMatchFileSnapshot(resolve(ui, 'public/tokens.css'));
  });

  it('starts with the light tokens on the root and holds the wordmark rules', () => {
    expect(tokenSheet()).toMatch(/^\/\*[^\n]*\*\/\n:root \{\n {2}--color-bg: #EEF4FF;/);
    expect(tokenSheet()).toMatch(/\n\.wordmark \{[^\n]+\}\n\.wordmark-a/);
  });

  it.each(['index', 'capture', 'alert', 'widget'])('leads the %s page\'s style sheets, ahead of the base sheet', (page) => {
    const html = readFileSync(resolve(pages, `${page}.html`), 'utf8');
    const linked = [...html.matchAll(/<link rel="stylesheet" href="([^"]+)"/g)].map((m) => m[1]);
    expect(linked.slice(0, 2)).toEqual(['/tokens.css', `./${page}.css`]);
    const css = readFileSync(resolve(pages, `${page}.css`), 'utf8');
    expect(css.replace(/\/\*[\s\S]*?\*\//g, '').trim()).toMatch(/^@import '\.\/base\.css';\n/);
  });
});
