// The size of the page bundle: every page's HTML, scripts and styles, plain and as the page table
// stores them (each file Brotli-compressed on its own at the highest quality), against the
// budget; the fonts beside it, which are compressed already and counted apart.
// usage: tsx tests/e2e/bench-bundle.ts [dist folder]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const PLAIN_BUDGET = 350 * 1024;
const STORED_BUDGET = 140 * 1024;

const dist = resolve(process.argv[2] ?? resolve(__dirname, '../../ui/dist'));

function files(folder: string): string[] {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

const isFont = (path: string) => /\.woff2?$/.test(path);

function stored(bytes: Buffer, font: boolean): number {
  return brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_MODE]: font ? constants.BROTLI_MODE_FONT : constants.BROTLI_MODE_TEXT,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }).length;
}

type Sum = { files: number; plain: number; stored: number };
const sums: Record<'code' | 'fonts', Sum> = { code: { files: 0, plain: 0, stored: 0 }, fonts: { files: 0, plain: 0, stored: 0 } };
const largest: Array<[string, number]> = [];
for (const path of files(dist)) {
  const bytes = readFileSync(path);
  const font = isFont(path);
  const sum = sums[font ? 'fonts' : 'code'];
  sum.files += 1;
  sum.plain += bytes.length;
  sum.stored += stored(bytes, font);
  if (!font) largest.push([relative(dist, path), bytes.length]);
}

const kb = (bytes: number) => `${(bytes / 1024).toFixed(1)} KB`;
const within = (value: number, budget: number) => (value <= budget ? 'within' : 'OVER');
const { code, fonts } = sums;
console.log(
  `page bundle (every page: HTML, scripts, styles; ${code.files} files): ${kb(code.plain)} plain (${within(code.plain, PLAIN_BUDGET)} ${kb(PLAIN_BUDGET)}), ` +
    `${kb(code.stored)} stored (${within(code.stored, STORED_BUDGET)} ${kb(STORED_BUDGET)})`,
);
console.log(`page fonts (${fonts.files} WOFF2 faces, counted apart): ${kb(fonts.plain)} plain, ${kb(fonts.stored)} stored`);
largest.sort((a, b) => b[1] - a[1]);
console.log(`largest: ${largest.slice(0, 3).map(([name, size]) => `${name} ${kb(size)}`).join(', ')}`);
