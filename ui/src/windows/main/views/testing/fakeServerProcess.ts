// The fake server in a child process, for view tests: the test DOM's globals do not suit the
// server's own modules.
import { spawn } from 'node:child_process';
import { resolve } from 'node:path';

const root = resolve(import.meta.dirname, '../../../../../..');

export type ServerProcess = { url: string; stop: () => void };

export function startServerProcess(): Promise<ServerProcess> {
  const child = spawn(resolve(root, 'ui/node_modules/.bin/tsx'), [resolve(root, 'tools/fake-server/main.ts'), '--no-demo'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((done, fail) => {
    child.once('error', fail);
    child.stdout.setEncoding('utf8');
    let seen = '';
    const onData = (text: string) => {
      seen += text;
      const url = /listening on (http:\S+)/.exec(seen)?.[1];
      if (!url) return;
      child.stdout.off('data', onData);
      // Keep reading the request log so that the pipe never fills.
      child.stdout.resume();
      done({ url, stop: () => child.kill() });
    };
    child.stdout.on('data', onData);
  });
}
