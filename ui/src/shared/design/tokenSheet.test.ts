import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { tokenSheet } from './tokenSheet';

const pages = resolve(import.meta.dirname, '../../../pages');

describe('the token sheet', () => {
  it('is written out as the pages see it', async () => {
    await expect(tokenSheet()).toMatchFileSnapshot(resolve(pages, 'tokens.css'));
  });

  it('starts with the light tokens on the root and holds the wordmark rules', () => {
    expect(tokenSheet()).toMatch(/^\/\*[^\n]*\*\/\n:root \{\n {2}--color-bg: #EEF4FF;/);
    expect(tokenSheet()).toMatch(/\n\.wordmark \{[^\n]+\}\n\.wordmark-a/);
  });

  it.each(['index', 'capture', 'alert', 'widget'])('comes first among the %s page\'s style sheets', (page) => {
    const html = readFileSync(resolve(pages, `${page}.html`), 'utf8');
    const sheets = [...html.matchAll(/<link rel="stylesheet" href="([^"]+)"/g)].map((m) => m[1]);
    expect(sheets[0]).toBe('./tokens.css');
  });
});
