// Brand art as inline markup. Colours are custom-property references, so the art follows the
// theme; every piece gets its own gradient ids, so several on one page never share one.
import { brandRecord } from './brand';

export function escapeHtml(text: string): string {
  return text.replace(/[<>&"']/g, (c) => ({ '<': '&lt;', '>': '&gt;', '&': '&amp;', '"': '&quot;', "'": '&apos;' })[c] ?? c);
}

let artCounter = 0;

/** vl0, vl1, … vl9, vla, … vlz, vl10: the prefix of one piece's gradient ids. */
function nextArtId(): string {
  const id = `vl${artCounter.toString(36)}`;
  artCounter += 1;
  return id;
}

const svgNs = 'http://www.w3.org/2000/svg';

type Stop = readonly [offset: string, property: string];

function gradient(id: string, geometry: string, stops: readonly Stop[]): string {
  const stopTags = stops.map(([offset, property]) => `<stop offset="${offset}" style="stop-color:var(${property})"/>`).join('');
  return `<linearGradient id="${id}" ${geometry}>${stopTags}</linearGradient>`;
}

const diagonal = 'x1="0" y1="0" x2="1" y2="1"';

export function logoSvg(): string {
  const id = nextArtId();
  const defs = [
    gradient(`${id}t`, diagonal, [['0', '--brand-tile-from'], ['1', '--brand-tile-to']]),
    gradient(`${id}l`, diagonal, [['0', '--brand-cyan'], ['1', '--brand-blue']]),
    gradient(`${id}r`, 'gradientUnits="userSpaceOnUse" x1="50" y1="67" x2="84" y2="20"', [['0.3', '--brand-blue'], ['1', '--brand-violet']]),
    gradient(`${id}d`, 'gradientUnits="userSpaceOnUse" x1="34" y1="22" x2="60" y2="62"', [['0', '--brand-cyan'], ['1', '--brand-violet']]),
    gradient(`${id}h`, 'x1="0" y1="0" x2="1" y2="0"', [['0', '--brand-cyan'], ['0.5', '--brand-blue'], ['1', '--brand-violet']]),
  ].join('');
  const shapes = [
    `<rect x="4" y="4" width="92" height="92" rx="22" fill="url(#${id}t)" stroke-width="1" style="stroke:var(--brand-tile-border)"/>`,
    `<path d="M33 21 L50 37.6 L60 47.3 V62 L40 40 V26 Z" fill="url(#${id}d)" fill-opacity="0.5"/>`,
    `<path d="M63.5 23.5 L50 37.6 Q56 43.5 61 52 L66 50 V26 Z" fill="url(#${id}r)"/>`,
    `<rect x="16" y="20" width="24" height="47" rx="12" fill="url(#${id}l)"/>`,
    `<rect x="60" y="20" width="24" height="47" rx="12" fill="url(#${id}r)"/>`,
    `<circle cx="50" cy="64.5" r="6.8" fill="url(#${id}l)"/>`,
    `<rect x="20.5" y="74" width="59" height="6.8" rx="3.4" fill="url(#${id}h)"/>`,
  ].join('');
  return `<svg xmlns="${svgNs}" viewBox="0 0 100 100" aria-hidden="true"><defs>${defs}</defs>${shapes}</svg>`;
}

export type MascotMood = 'calm' | 'happy';

const mouths: Record<MascotMood, string> = {
  happy: 'M38 56 c4 6 16 6 20 0',
  calm: 'M40 57 c3 3 13 3 16 0',
};

export function mascotSvg(mood: MascotMood = 'calm'): string {
  const id = nextArtId();
  const defs = gradient(`${id}s`, diagonal, [['0', '--brand-cyan'], ['0.5', '--color-mascot'], ['1', '--brand-violet']]);
  const shapes = [
    '<circle cx="48" cy="50" r="42" opacity="0.7" style="fill:var(--color-mascot-glow)"/>',
    `<circle cx="48" cy="50" r="32" fill="url(#${id}s)"/>`,
    '<ellipse cx="38" cy="36" rx="10" ry="6" opacity="0.35" style="fill:var(--color-surface)"/>',
    '<circle cx="38" cy="47" r="4" style="fill:var(--color-mascot-face)"/>',
    '<circle cx="58" cy="47" r="4" style="fill:var(--color-mascot-face)"/>',
    `<path d="${mouths[mood]}" fill="none" stroke-width="3.5" stroke-linecap="round" style="stroke:var(--color-mascot-face)"/>`,
  ].join('');
  return `<svg xmlns="${svgNs}" viewBox="0 0 96 96" aria-hidden="true"><defs>${defs}</defs>${shapes}</svg>`;
}

/** The product name in two halves, the second in the brand gradient; left to right everywhere. */
export function wordmarkHtml(): string {
  const [first, second] = brandRecord.wordmark;
  return `<span class="wordmark" dir="ltr"><span class="wordmark-a">${escapeHtml(first)}</span><span class="wordmark-b">${escapeHtml(second)}</span></span>`;
}

export function wordmarkCss(): string {
  return [
    '.wordmark { display: inline-block; font-weight: 700; letter-spacing: -0.02em; line-height: 1.1; white-space: nowrap; unicode-bidi: isolate; }',
    '.wordmark-a { color: var(--color-text); }',
    '.wordmark-b { background: var(--brand-gradient); -webkit-background-clip: text; background-clip: text; color: transparent; }',
  ].join('\n');
}
