export { useApiClient, shellClientSource, type ClientSource, type SessionView } from './useApiClient';
export { useDebounced } from './useDebounced';
export { useLoader, type Loaded } from './useLoader';
export { ReloadWatch, ReloadWatchContext, useOwnReloadWatch, useReloadWatch, whenShown } from './reloadWatch';
export { useHeldValue, type HeldValue } from './useHeldValue';
export { useDraft, afterSent, afterFailed, type Draft } from './useDraft';
export { fieldText } from './fieldText';
export { useSaveOnRemoval } from './useSaveOnRemoval';
export { useLeaveField, type FieldChange, type LeaveField, type SaveField } from './useLeaveField';
