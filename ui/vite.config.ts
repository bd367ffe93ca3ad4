import { resolve } from 'node:path';
import { defineConfig } from 'vite';

const pages = ['index', 'hub', 'capture', 'alert', 'widget'];

// The five page shells become the top of dist/; everything else lands hashed under /assets/.
export default defineConfig({
  root: resolve(import.meta.dirname, 'pages'),
  base: '/',
  publicDir: false,
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  build: {
    outDir: resolve(import.meta.dirname, 'dist'),
    emptyOutDir: true,
    target: 'es2022',
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    rollupOptions: {
      input: Object.fromEntries(pages.map((p) => [p, resolve(import.meta.dirname, 'pages', `${p}.html`)])),
    },
  },
});
