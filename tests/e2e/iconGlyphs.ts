// The pages' emoji icons as the engine draws them: every pictographic character in the pages'
// sources must come out in its own colours through the pages' font stack. Without a colour emoji
// font the engine draws an empty box or a one-colour glyph instead, which no page test sees.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { DrivenApp, WindowLabel } from './app';

const UI = resolve(__dirname, '../../ui');
const SOURCES = ['src', 'pages'];
const SOURCE_FILE = /\.(tsx?|css|html)$/;
const TEST_FILE = /\.test\.tsx?$/;
const PICTOGRAPHIC = /\p{Extended_Pictographic}/gu;

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return SOURCE_FILE.test(entry.name) && !TEST_FILE.test(entry.name) ? [path] : [];
  });
}

/** Every pictographic character the pages' sources hold, once each, in code point order. */
export function iconCharacters(root = UI): string[] {
  const found = new Set<string>();
  for (const file of SOURCES.flatMap((dir) => sourceFiles(join(root, dir)))) {
    for (const [icon] of readFileSync(file, 'utf8').matchAll(PICTOGRAPHIC)) found.add(icon);
  }
  return [...found].sort((a, b) => a.codePointAt(0)! - b.codePointAt(0)!);
}

export const codePoint = (icon: string) => `U+${icon.codePointAt(0)!.toString(16).toUpperCase()}`;

/** The font families fontconfig knows that hold `icon`: what a failure is worth telling. */
export function fontsHolding(icon: string): string[] {
  const charset = `:charset=${icon.codePointAt(0)!.toString(16)}`;
  const out = execFileSync('fc-list', [charset, 'family'], { encoding: 'utf8' });
  return [...new Set(out.split('\n').filter(Boolean))].sort();
}

// Draws each character twice through the body's font stack, in two fill colours: a colour glyph
// keeps its own pixels, while an empty box or a one-colour glyph takes the fill.
const DRAW = `
  await document.fonts.ready;
  const family = getComputedStyle(document.body).fontFamily;
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 48;
  const g = canvas.getContext('2d', { willReadFrequently: true });
  g.font = '32px ' + family;
  g.textAlign = 'center';
  g.textBaseline = 'middle';
  const draw = (icon, fill) => {
    g.clearRect(0, 0, 48, 48);
    g.fillStyle = fill;
    g.fillText(icon, 24, 24);
    return g.getImageData(0, 0, 48, 48).data;
  };
  return arguments[0].map((icon) => {
    const red = draw(icon, '#ff0000'), blue = draw(icon, '#0000ff');
    let inked = 0, same = true;
    for (let i = 0; i < red.length; i++) {
      if (i % 4 === 3 && red[i] > 0) inked++;
      if (red[i] !== blue[i]) same = false;
    }
    return inked > 0 && same;
  });`;

/** The icons of `icons` that the page of `label` does not draw in colour. */
export async function uncolouredIcons(app: DrivenApp, label: WindowLabel, icons: readonly string[]): Promise<string[]> {
  const coloured = await app.inPage<boolean[]>(label, DRAW, [icons]);
  return icons.filter((_, i) => !coloured[i]);
}

/** One line per icon drawn without colour, with the fonts that hold it; empty when all are right. */
export function describeUncoloured(icons: readonly string[]): string {
  return icons.map((icon) => `${icon} ${codePoint(icon)}: fonts holding it: ${fontsHolding(icon).join(', ') || 'none'}`).join('\n');
}

/** Fails when a page's icon is not drawn in colour; names each such icon and its fonts. */
export async function checkIconColours(app: DrivenApp, label: WindowLabel): Promise<void> {
  const icons = iconCharacters();
  const wrong = await uncolouredIcons(app, label, icons);
  if (wrong.length > 0) {
    throw new Error(`${wrong.length} of ${icons.length} icons are not drawn in colour:\n${describeUncoloured(wrong)}`);
  }
}
