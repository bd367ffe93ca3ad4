export { useApiClient, shellClientSource, type ClientSource, type SessionView } from './useApiClient';
export { useDebounced } from './useDebounced';
export { useLoader, type Loaded } from './useLoader';
export { ReloadWatch, ReloadWatchContext, useReloadWatch, whenShown } from './reloadWatch';
export { useHeldValue, type HeldValue } from './useHeldValue';
