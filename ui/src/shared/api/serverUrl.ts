// The server origin from what the user typed, and the live channel's address from the origin.

const HAS_SCHEME = /^[A-Za-z]+:\/\//;

/** The origin (scheme, host, non-default port), or null when the text cannot be one. */
export function normaliseServerUrl(typed: string): string | null {
  const trimmed = typed.trim();
  if (trimmed === '') return null;
  const withScheme = HAS_SCHEME.test(trimmed) ? trimmed : `http://${trimmed}`;
  let url: URL;
  try {
    url = new URL(withScheme);
  } catch {
    return null;
  }
  if (url.protocol !== 'http:' && url.protocol !== 'https:') return null;
  return url.origin;
}

/** http gives ws, https gives wss. */
export function wsUrl(origin: string): string {
  return `${origin.replace(/^http/, 'ws')}/api/v1/ws`;
}
