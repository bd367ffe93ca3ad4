// The one request routine under every server operation: headers, JSON body, time limit, and
// the answer turned into a checked record or one of the failure kinds.
import { checkOrThrow, type Output, type Schema } from '../contract/check';
import { ErrorEnvelope } from '../contract/records';
import { ApiError, NetworkError } from './errors';
import type { FetchAnswer, FetchFn, FetchInit } from './fetchTypes';

export const API_BASE = '/api/v1';

export type RequestTarget = { serverUrl: string; token: string | null; fetch: FetchFn };

export type RequestOptions<S extends Schema | undefined = undefined> = {
  /** A value sent as JSON; an empty object counts as a body. */
  body?: unknown;
  /** The answer record to check against; none means the answer gives nothing. */
  answer?: S;
  headers?: Record<string, string>;
  /** Milliseconds; absent for the bridge's own limits. */
  timeoutMs?: number;
};

export type Answer<S> = S extends Schema ? Output<S> : void;

function isSuccess(status: number): boolean {
  return status >= 200 && status <= 299;
}

function buildInit(target: RequestTarget, method: string, options: RequestOptions<Schema | undefined>): FetchInit {
  const headers: Record<string, string> = { ...options.headers };
  if (target.token !== null) headers['Authorization'] = `Bearer ${target.token}`;
  const init: FetchInit = { method, headers };
  if (options.body !== undefined) {
    headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(options.body);
  }
  return init;
}

function errorFromAnswer(status: number, body: string): ApiError {
  let json: unknown;
  try {
    json = JSON.parse(body);
  } catch {
    return ApiError.fromStatus(status);
  }
  const envelope = ErrorEnvelope.safeParse(json);
  if (!envelope.success) return ApiError.fromStatus(status);
  return new ApiError(status, envelope.data.error.code, envelope.data.error.message);
}

export async function sendRequest<S extends Schema | undefined = undefined>(
  target: RequestTarget,
  method: string,
  path: string,
  options: RequestOptions<S> = {},
): Promise<Answer<S>> {
  const init = buildInit(target, method, options);
  let timer: ReturnType<typeof setTimeout> | undefined;
  if (options.timeoutMs !== undefined) {
    const controller = new AbortController();
    timer = setTimeout(() => controller.abort(new Error(`timed out after ${options.timeoutMs} ms`)), options.timeoutMs);
    init.signal = controller.signal;
  }
  try {
    let answer: FetchAnswer;
    try {
      answer = await target.fetch(target.serverUrl + API_BASE + path, init);
    } catch (e) {
      throw new NetworkError(e);
    }
    const body = await answer.text();
    if (!isSuccess(answer.status)) throw errorFromAnswer(answer.status, body);
    const value: unknown = body.length === 0 ? undefined : JSON.parse(body);
    if (options.answer === undefined) return undefined as Answer<S>;
    return checkOrThrow(options.answer, value) as Answer<S>;
  } finally {
    if (timer !== undefined) clearTimeout(timer);
  }
}
