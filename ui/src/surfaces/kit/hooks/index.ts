export { sessionKey, useApiClient, shellClientSource, type ClientSource, type SessionView } from './useApiClient';
export { useDebounced } from './useDebounced';
export { useLoader, type Loaded } from './useLoader';
