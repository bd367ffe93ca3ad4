// The hooks with which a page that shows an interface follows the hub.
export { clock, type Clock } from './clock';
export { useNow } from './useNow';
export { useHubState } from './useHubState';
export { useHubLocale } from './useHubLocale';
export { useAppearance } from './useAppearance';
export { useCaptureKey, type CaptureKey, type HeldKey } from './useCaptureKey';
