// The fake server in a child process, for view tests: the test DOM's globals do not suit the
// server's own modules.
import { spawn } from 'node:child_process';
import { resolve } from 'node:path';
import { afterAll, beforeAll, vi } from 'vitest';

const root = resolve(import.meta.dirname, '../../../../../..');
/** Starting takes a fresh transpile of the server; a busy machine needs a while for it. */
const START_LIMIT_MS = 60_000;
/** A test makes a few real requests and waits for them; more than the default on a busy machine. */
const TEST_LIMIT_MS = 20_000;

export type ServerProcess = { url: string; stop: () => void };

export function startServerProcess(): Promise<ServerProcess> {
  const child = spawn(resolve(root, 'ui/node_modules/.bin/tsx'), [resolve(root, 'tools/fake-server/main.ts'), '--no-demo'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const stop = () => {
    if (child.exitCode === null) child.kill();
  };
  // Never left behind, even when the tests end before the server has started.
  process.once('exit', stop);
  return new Promise((done, fail) => {
    child.once('error', fail);
    child.once('exit', (code) => fail(new Error(`the fake server ended with ${code}`)));
    child.stdout.setEncoding('utf8');
    let seen = '';
    const onData = (text: string) => {
      seen += text;
      const url = /listening on (http:\S+)/.exec(seen)?.[1];
      if (!url) return;
      child.stdout.off('data', onData);
      // Keep reading the request log so that the pipe never fills.
      child.stdout.resume();
      done({ url, stop });
    };
    child.stdout.on('data', onData);
  });
}

/** One server for the tests of a file: started before them, stopped after them. */
export function serverForFile(): () => ServerProcess {
  vi.setConfig({ testTimeout: TEST_LIMIT_MS });
  let server: ServerProcess | null = null;
  beforeAll(async () => {
    server = await startServerProcess();
  }, START_LIMIT_MS);
  afterAll(() => server?.stop());
  return () => {
    if (!server) throw new Error('the fake server did not start');
    return server;
  };
}
