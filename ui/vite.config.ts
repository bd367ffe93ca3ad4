import { resolve } from 'node:path';
import { defineConfig } from 'vite';

const pages = ['index', 'hub', 'capture', 'alert', 'widget'];

const escaped = (path: string) => path.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const source = escaped(resolve(import.meta.dirname, 'src'));

// Our modules run nothing when loaded but the entries: so a page loads and runs only the modules it
// uses, not every module a folder's index names (a surface that asks the hub would otherwise
// build the whole server contract). Packages keep what their own package.json says.
const sideEffects = [
  { test: /\.css$/, sideEffects: true },
  { test: new RegExp(`^${source}/windows/[^/]+/entry\\.tsx?$`), sideEffects: true },
  { test: new RegExp(`^${source}/`), sideEffects: false },
];

// The five page shells and the token sheet (public/, copied as it stands) become the top of
// dist/; everything else lands hashed under /assets/.
export default defineConfig({
  root: resolve(import.meta.dirname, 'pages'),
  base: '/',
  publicDir: resolve(import.meta.dirname, 'public'),
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  build: {
    outDir: resolve(import.meta.dirname, 'dist'),
    emptyOutDir: true,
    target: 'es2022',
    assetsInlineLimit: 0,
    // The engine fetches a module named by a modulepreload link again when the page imports it,
    // so the links doubled every script's fetch; the pages come from the executable, where
    // finding the imports as each module loads costs no round trip worth hiding.
    modulePreload: false,
    rollupOptions: {
      treeshake: { moduleSideEffects: sideEffects },
      input: Object.fromEntries(pages.map((p) => [p, resolve(import.meta.dirname, 'pages', `${p}.html`)])),
    },
  },
});
