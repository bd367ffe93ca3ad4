// The design tokens and the style sheet that publishes them as custom properties of the root.
import type { Area } from '../contract/vocabularies';
import { webFontFamily } from './webFont';

type ThemePair = readonly [light: string, dark: string];

/** The 45 theme colours in sheet order, light and dark. */
export const colorTokens = {
  bg: ['#EEF4FF', '#0E1222'],
  bgEnd: ['#F4F0FF', '#151330'],
  surface: ['#FFFFFF', '#1A1F36'],
  surfaceGlass: ['rgba(255, 255, 255, 0.86)', 'rgba(26, 31, 54, 0.9)'],
  surfaceSunken: ['#F3F6FD', '#141930'],
  surfaceHover: ['#EAF0FC', '#242B48'],
  border: ['#DFE5F5', '#2B3354'],
  borderStrong: ['#C3CCEA', '#414B72'],
  text: ['#141B2D', '#EAF0FF'],
  textMuted: ['#4E5873', '#AEB8D8'],
  textSubtle: ['#646E8A', '#909ABD'],
  primary: ['#3348F0', '#6E8BFF'],
  primaryHover: ['#2536D6', '#89A0FF'],
  onPrimary: ['#FFFFFF', '#0E1222'],
  primarySoft: ['#E7EBFF', '#232D5A'],
  onPrimarySoft: ['#2433B8', '#CBD5FF'],
  positive: ['#2FA877', '#4FD39C'],
  positiveSoft: ['#E1F6EC', '#173A2D'],
  onPositiveSoft: ['#1A6E4C', '#A6EBCB'],
  warning: ['#D98A1E', '#F2B65A'],
  warningSoft: ['#FDF0DB', '#3D2F17'],
  onWarningSoft: ['#7C4F0E', '#F6D59F'],
  danger: ['#C93B3B', '#F07171'],
  dangerSoft: ['#FBE4E4', '#401D24'],
  onDangerSoft: ['#8F2424', '#F8B9B9'],
  focusRing: ['#4D6BFF', '#89A0FF'],
  overlay: ['rgba(20, 27, 45, 0.32)', 'rgba(4, 6, 15, 0.6)'],
  shadow: ['rgba(40, 70, 160, 0.10)', 'rgba(0, 0, 0, 0.35)'],
  mascot: ['#2E6BFF', '#4C7DFF'],
  mascotGlow: ['#D6E2FF', '#25306A'],
  mascotFace: ['#FFFFFF', '#FFFFFF'],
  lavender: ['#EAE6FF', '#2E2953'],
  onLavender: ['#4A40AE', '#D3CCFF'],
  pink: ['#FFE3EE', '#3D2234'],
  onPink: ['#9A325F', '#F6BCD5'],
  peach: ['#FFEADB', '#3D2A1F'],
  onPeach: ['#934A22', '#F7CAAA'],
  mint: ['#DBF5E8', '#183A2C'],
  onMint: ['#1B6E4A', '#A6EBCB'],
  sky: ['#DEEEFF', '#1A2F47'],
  onSky: ['#22598F', '#ADD4FA'],
  lemon: ['#FFF4C7', '#3A3418'],
  onLemon: ['#6E570B', '#F2E19E'],
  teal: ['#D9F2F2', '#173636'],
  onTeal: ['#1A6464', '#A2E2E2'],
} as const satisfies Record<string, ThemePair>;

export type ColorToken = keyof typeof colorTokens;

export const brandColors = {
  cyan: ['#12D8FA', '#3DE2FF'],
  blue: ['#1F5BFF', '#4F7DFF'],
  violet: ['#8B3DFF', '#A070FF'],
  tileFrom: ['#F2F9FF', '#1E2A55'],
  tileTo: ['#E6E4FF', '#2A2462'],
  tileBorder: ['#C9CCF7', '#3E4A8A'],
} as const satisfies Record<string, ThemePair>;

export const brandGradient = 'linear-gradient(90deg, var(--brand-cyan), var(--brand-blue) 50%, var(--brand-violet))';

/** Each task area's pastel pair: fill colour and the text colour made for it. */
export const areaColors = {
  job: ['sky', 'onSky'],
  project: ['lavender', 'onLavender'],
  personal: ['peach', 'onPeach'],
  leisure: ['mint', 'onMint'],
  admin: ['lemon', 'onLemon'],
  health: ['teal', 'onTeal'],
  social: ['pink', 'onPink'],
} as const satisfies Record<Area, readonly [ColorToken, ColorToken]>;

/** The colour emoji font that draws the icons; Debian's fonts-noto-color-emoji installs it. */
export const emojiFamily = 'Noto Color Emoji';

// The emoji family stands right after Rubik, which holds no pictographs: a later family (the
// system's sans serif, a symbols font) would draw the symbols that have a text form, such as
// the gear or the stop button, in one colour.
export const fontFamily = `'${webFontFamily}', 'Rubik', '${emojiFamily}', 'Segoe UI', 'Noto Sans Hebrew', 'Arial Hebrew', system-ui, sans-serif`;

/** Theme-independent scales; only the motion durations change, to 0ms under reduced motion. */
export const scales = {
  radius: { sm: '8px', md: '12px', card: '16px', widget: '24px', pill: '999px' },
  space: { 1: '4px', 2: '8px', 3: '12px', 4: '16px', 5: '20px', 6: '24px', 7: '32px', 8: '40px' },
  fontSize: { xs: '12px', sm: '13px', md: '14px', lg: '16px', xl: '18px', xxl: '22px', display: '28px', timer: '52px' },
  fontWeight: { regular: '400', medium: '500', semibold: '600', bold: '700' },
  lineHeight: { tight: '1.2', base: '1.5' },
  shadow: { card: '0 8px 24px var(--color-shadow)', pop: '0 16px 40px var(--color-shadow)' },
  motion: { fast: '120ms', base: '200ms', slow: '400ms' },
} as const;

export function kebab(name: string): string {
  return name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
}

export function colorProperty(token: ColorToken): string {
  return `--color-${kebab(token)}`;
}

type Declaration = readonly [property: string, value: string];
type Theme = 0 | 1;

function themeBlock(theme: Theme): Declaration[] {
  return [
    ...Object.entries(colorTokens).map(([key, pair]): Declaration => [colorProperty(key as ColorToken), pair[theme]]),
    ...Object.entries(brandColors).map(([key, pair]): Declaration => [`--brand-${kebab(key)}`, pair[theme]]),
    ['--brand-gradient', brandGradient],
  ];
}

function scaleBlock(): Declaration[] {
  const members = Object.entries(scales).flatMap(([group, values]) =>
    Object.entries(values).map(([key, value]): Declaration => [`--${kebab(group)}-${key}`, value]),
  );
  return [['--font-family', fontFamily], ...members];
}

const motionOff: Declaration[] = Object.keys(scales.motion).map((key) => [`--motion-${key}`, '0ms']);

function block(selector: string, declarations: readonly Declaration[], indent = ''): string {
  const lines = declarations.map(([property, value]) => `${indent}  ${property}: ${value};`);
  return `${indent}${selector} {\n${lines.join('\n')}\n${indent}}`;
}

function inlineBlock(selector: string, declarations: readonly Declaration[], indent = ''): string {
  return `${indent}${selector} { ${declarations.map(([property, value]) => `${property}: ${value};`).join(' ')} }`;
}

const media = (query: string, rule: string) => `@media (${query}) {\n${rule}\n}`;

/** The token sheet: light on the root, dark by system preference or by choice, motion off, areas. */
export function tokensCss(): string {
  const dark: Declaration[] = [...themeBlock(1), ['color-scheme', 'dark']];
  return [
    block(':root', [...themeBlock(0), ...scaleBlock(), ['color-scheme', 'light']]),
    media('prefers-color-scheme: dark', block(":root:not([data-theme='light'])", dark, '  ')),
    block(":root[data-theme='dark']", dark),
    media('prefers-reduced-motion: reduce', inlineBlock(":root:not([data-motion='full'])", motionOff, '  ')),
    inlineBlock(":root[data-motion='reduce']", motionOff),
    ...Object.entries(areaColors).map(([area, [fill, text]]) =>
      inlineBlock(`[data-area='${area}']`, [
        ['--area-fill', `var(${colorProperty(fill)})`],
        ['--area-text', `var(${colorProperty(text)})`],
      ]),
    ),
  ].join('\n');
}
