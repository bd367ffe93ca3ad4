// Starts the fake server: `tsx tools/fake-server/main.ts [--port N] [--no-demo]`.
import { DEMO_EMAIL } from './demo';
import { startFakeServer } from './server';

function portArgument(args: string[]): number {
  const index = args.indexOf('--port');
  const raw = index >= 0 ? args[index + 1] : args.find((a) => a.startsWith('--port='))?.slice('--port='.length);
  if (raw === undefined) return 0;
  const port = Number(raw);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`invalid --port: ${raw}`);
    process.exit(2);
  }
  return port;
}

const args = process.argv.slice(2);
const demo = !args.includes('--no-demo');
const server = await startFakeServer({ port: portArgument(args), demo, log: (line) => console.log(line) });
console.log(`fake-server listening on ${server.url}`);
if (demo) console.log(`demo account: ${DEMO_EMAIL} (password in tools/fake-server/README.md)`);

const stop = () => {
  void server.close().then(() => process.exit(0));
};
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
