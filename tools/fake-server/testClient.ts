// Helpers for tests that run the fake server: an ApiClient on Node's own fetch, the control
// interface, and a live-channel listener.
import { ApiClient } from '../../ui/src/shared/api/client';
import type { FetchFn } from '../../ui/src/shared/api/fetchTypes';
import { startFakeServer, type FakeServer, type FakeServerOptions } from './server';
import { openClientSocket } from './wsModule';

export const nodeFetch: FetchFn = (url, init) => fetch(url, init);

export async function startQuietServer(options: FakeServerOptions = {}): Promise<FakeServer> {
  return startFakeServer({ tickMs: 0, ...options });
}

export async function control<T = unknown>(server: FakeServer, method: string, path: string, body?: unknown): Promise<T> {
  const response = await fetch(`${server.url}/__control/${path}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`control ${path}: ${response.status} ${await response.text()}`);
  return (await response.json()) as T;
}

export type Seeded = { userId: string; deviceId: string; token: string; ids: Record<string, string[]> };

export async function seededClient(server: FakeServer, seed: Record<string, unknown> = {}) {
  const seeded = await control<Seeded>(server, 'POST', 'seed', seed);
  return { seeded, api: new ApiClient(server.url, seeded.token, nodeFetch) };
}

/** Opens the live channel and collects its text frames. */
export function listenLive(server: FakeServer, token: string | null) {
  const texts: string[] = [];
  const socket = openClientSocket(`${server.url.replace(/^http/, 'ws')}/api/v1/ws`, token ? { Authorization: `Bearer ${token}` } : {});
  const opened = new Promise<void>((resolve, reject) => {
    socket.on('open', () => resolve());
    socket.on('unexpected-response', (_req, res) => reject(new Error(`refused ${res.statusCode}`)));
    socket.on('error', reject);
  });
  const closed = new Promise<number>((resolve) => socket.on('close', (code: number) => resolve(code)));
  socket.on('message', (data) => texts.push(String(data)));
  return { socket, texts, opened, closed };
}

export async function waitFor(condition: () => boolean, ms = 2000): Promise<void> {
  const until = Date.now() + ms;
  while (!condition()) {
    if (Date.now() > until) throw new Error('condition not met in time');
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}
