export { ApiClient, API_OPERATIONS, LIST_PAGE_SIZE, SLOW_CALL_MS, type ApiOperation } from './client';
export { ApiError, NetworkError, isApiError, isNetworkError } from './errors';
export type { FetchAnswer, FetchFn, FetchInit } from './fetchTypes';
export { allPages, type PageFetcher } from './pages';
export { API_BASE, type RequestOptions } from './request';
export { normaliseServerUrl, wsUrl } from './serverUrl';
