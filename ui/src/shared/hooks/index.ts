// The hooks with which a page that shows an interface follows the hub. Loading this module
// installs the design tokens, before the page's first render.
import { installDesignTokens } from './designTokens';

installDesignTokens();

export { clock, type Clock } from './clock';
export { useNow } from './useNow';
export { useHubState } from './useHubState';
export { useHubLocale } from './useHubLocale';
export { useAppearance } from './useAppearance';
export { useCaptureKey, type CaptureKey } from './useCaptureKey';
export { installDesignTokens, designTokensId } from './designTokens';
