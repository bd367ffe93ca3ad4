export { brandRecord, type BrandRecord } from './brand';
export {
  tokensCss,
  colorTokens,
  brandColors,
  brandGradient,
  areaColors,
  fontFamily,
  scales,
  colorProperty,
  type ColorToken,
} from './tokens';
export {
  applyAppearance,
  defaultAppearance,
  motionOptions,
  parseAppearance,
  themeOptions,
  type Appearance,
  type MotionOption,
  type ThemeOption,
} from './appearance';
export { escapeHtml, logoSvg, mascotSvg, wordmarkCss, wordmarkHtml, type MascotMood } from './art';
