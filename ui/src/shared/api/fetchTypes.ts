// What the REST client needs of a fetch function: the shell bridge's fetch, or any stand-in.

export type FetchInit = {
  method: string;
  headers: Record<string, string>;
  /** JSON text; absent when the request has no body. */
  body?: string;
  /** Set only when the caller gives its own time limit. */
  signal?: AbortSignal;
};

export type FetchAnswer = {
  status: number;
  text(): Promise<string>;
};

export type FetchFn = (url: string, init: FetchInit) => Promise<FetchAnswer>;
