// HTTP for view tests in the test DOM, whose own fetch applies a browser's cross-origin rules.
import { request } from 'node:http';
import type { FetchFn } from '../../../../shared/api';

export const nodeHttpFetch: FetchFn = (url, init) =>
  new Promise((resolve, reject) => {
    const req = request(url, { method: init.method, headers: init.headers }, (res) => {
      const chunks: Buffer[] = [];
      res.on('data', (chunk: Buffer) => chunks.push(chunk));
      res.on('end', () => {
        const text = Buffer.concat(chunks).toString('utf8');
        resolve({ status: res.statusCode ?? 0, text: async () => text });
      });
      res.on('error', reject);
    });
    req.on('error', reject);
    if (init.body !== undefined) req.write(init.body);
    req.end();
  });

/** A call to the fake server's control interface. */
export async function controlCall<T>(origin: string, method: string, path: string, body?: unknown): Promise<T> {
  const answer = await nodeHttpFetch(`${origin}/__control/${path}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await answer.text();
  if (answer.status >= 300) throw new Error(`control ${path}: ${answer.status} ${text}`);
  return JSON.parse(text) as T;
}
