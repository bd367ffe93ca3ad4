// Small HTTP helpers: errors as the contract's envelope, JSON answers, path patterns.
import type { ServerResponse } from 'node:http';
import { check, type Output, type Schema } from '../../ui/src/shared/contract';

export class HttpError extends Error {
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    readonly details?: unknown,
  ) {
    super(message);
  }
}

export const notFound = (what: string) => new HttpError(404, 'not_found', `${what} not found`);

export type Reply = { status: number; body?: unknown };
export const ok = (body: unknown, status = 200): Reply => ({ status, body });
export const noContent = (): Reply => ({ status: 204 });

export function envelope(code: string, message: string, details?: unknown) {
  return { error: details === undefined ? { code, message } : { code, message, details } };
}

export function sendJson(res: ServerResponse, reply: Reply): void {
  if (reply.body === undefined) {
    res.writeHead(reply.status).end();
    return;
  }
  const text = typeof reply.body === 'string' ? reply.body : JSON.stringify(reply.body);
  res.writeHead(reply.status, { 'Content-Type': 'application/json; charset=utf-8' }).end(text);
}

/** Checks a body or query with its contract shape; a failure is a 422 with the issues. */
export function validate<S extends Schema>(schema: S, value: unknown): Output<S> {
  const result = check(schema, value);
  if (result.ok) return result.value;
  throw new HttpError(422, 'VALIDATION', 'Invalid request', result.error.issues);
}

export type PathPattern = { regex: RegExp; names: string[] };

/** "/tasks/:id/snooze" as a matcher that gives the decoded parameters. */
export function compilePath(pattern: string): PathPattern {
  const names: string[] = [];
  const source = pattern.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/:(\w+)/g, (_, name: string) => {
    names.push(name);
    return '([^/]+)';
  });
  return { regex: new RegExp(`^${source}$`), names };
}

export function matchPath(pattern: PathPattern, path: string): Record<string, string> | null {
  const match = pattern.regex.exec(path);
  if (!match) return null;
  const params: Record<string, string> = {};
  pattern.names.forEach((name, i) => {
    params[name] = decodeURIComponent(match[i + 1] ?? '');
  });
  return params;
}
