// The two failure kinds of a server call that callers tell apart by kind. A third kind, the
// contract's check failure, lives with the contract.

/** The server answered with an error status. */
export class ApiError extends Error {
  override readonly name = 'ApiError';
  readonly status: number;
  readonly code: string;

  constructor(status: number, code: string, message: string) {
    super(message);
    this.status = status;
    this.code = code;
  }

  /** An error status whose body is no error envelope. */
  static fromStatus(status: number): ApiError {
    return new ApiError(status, 'HTTP', `HTTP ${status}`);
  }
}

/** The request got no answer: refused, unreachable, timed out or aborted. */
export class NetworkError extends Error {
  override readonly name = 'NetworkError';

  constructor(cause: unknown) {
    super(`network error: ${describeFailure(cause)}`);
  }
}

function describeFailure(cause: unknown): string {
  if (cause instanceof Error) return cause.message || cause.name;
  return String(cause);
}

export function isApiError(e: unknown): e is ApiError {
  return e instanceof ApiError;
}

export function isNetworkError(e: unknown): e is NetworkError {
  return e instanceof NetworkError;
}
