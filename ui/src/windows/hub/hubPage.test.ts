// The hub page runs no interface: its shell and its code must stay free of styles and of the UI library.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const ui = resolve(import.meta.dirname, '../../..');

/** Every module the entry reaches through relative imports, with the bare names each one imports. */
function moduleGraph(entry: string): Map<string, string[]> {
  const seen = new Map<string, string[]>();
  const visit = (file: string) => {
    if (seen.has(file)) return;
    const text = readFileSync(file, 'utf8');
    const specifiers = [...text.matchAll(/^\s*(?:import|export)\s[^;]*?from\s+'([^']+)'|^\s*import\s+'([^']+)'/gms)]
      .filter((m) => !/^\s*import\s+type\b|^\s*export\s+type\b/.test(m[0]))
      .map((m) => m[1] ?? m[2] ?? '');
    seen.set(file, specifiers.filter((s) => !s.startsWith('.')));
    for (const s of specifiers.filter((s) => s.startsWith('.'))) {
      const base = resolve(dirname(file), s);
      const found = [`${base}.ts`, `${base}.tsx`, `${base}/index.ts`, base].find((p) => {
        try {
          readFileSync(p);
          return true;
        } catch {
          return false;
        }
      });
      if (!found) throw new Error(`cannot resolve ${s} from ${file}`);
      visit(found);
    }
  };
  visit(entry);
  return seen;
}

describe('hub page', () => {
  it('is the bare shell: title, Hebrew right to left, one module script, an empty body, no style sheet', () => {
    const html = readFileSync(resolve(ui, 'pages/hub.html'), 'utf8');
    expect(html).toMatch(/<html lang="he" dir="rtl">/);
    expect(html).toMatch(/<title>hub<\/title>/);
    expect(html.match(/<script\b[^>]*>/g)).toEqual(['<script type="module" src="../src/windows/hub/entry.ts">']);
    expect(html).toMatch(/<body><\/body>/);
    expect(html).not.toMatch(/stylesheet|<style/);
  });

  it('loads no UI library and no style sheet', () => {
    const graph = moduleGraph(resolve(ui, 'src/windows/hub/entry.ts'));
    const bare = [...graph.values()].flat();
    expect(bare.filter((s) => /preact|\.css$/.test(s))).toEqual([]);
    expect([...graph.keys()].filter((f) => /\.(tsx|css)$/.test(f))).toEqual([]);
  });
});
