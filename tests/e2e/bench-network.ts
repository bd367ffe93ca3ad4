// The network clients' figures on an X display (run through scripts/bench): the round trip of a
// host HTTP request (prepare, send, read the body) from a page to a local server, and the
// latency of a websocket text message page → server → page. Medians of 200 after a warm-up,
// with the mean of the same run.
// usage: tsx tests/e2e/bench-network.ts [--automation PATH] [--samples N]
import { resolve } from 'node:path';
import { ScenarioContext } from './runner';
import { PAGE_CALL, startLocalServer } from './scenarios/network-clients';
import { median, option } from './stats';

const HTTP_SAMPLES = `${PAGE_CALL}
  const [url, count] = arguments;
  const once = async () => {
    const started = performance.now();
    const rid = (await call('host:http|fetch', { clientConfig: { method: 'GET', url, headers: [['Authorization', 'Bearer bench']], data: null, connectTimeout: 5000 } })).value;
    const head = await call('host:http|fetch_send', { rid });
    if (!head.ok) throw new Error(head.value);
    await call('host:http|fetch_read_body', { rid: head.value.rid });
    return performance.now() - started;
  };
  for (let i = 0; i < 20; i++) await once();
  const samples = [];
  const begun = performance.now();
  for (let i = 0; i < count; i++) samples.push(await once());
  samples.push((performance.now() - begun) / count);
  return samples;`;

const WS_SAMPLES = `${PAGE_CALL}
  const [url, count] = arguments;
  let waiting = null;
  window.addEventListener('velmora-host-event', (e) => {
    if (e.detail && e.detail.event === 'websocket:message' && e.detail.payload.message.type === 'Text' && waiting) waiting();
  });
  const opened = await call('host:websocket|connect', { url, headers: {} });
  if (!opened.ok) throw new Error(opened.value);
  const once = async () => {
    const started = performance.now();
    const echoed = new Promise((resolve) => (waiting = resolve));
    await call('host:websocket|send', { id: opened.value, message: { type: 'Text', data: '{"type":"ping"}' } });
    await echoed;
    return performance.now() - started;
  };
  for (let i = 0; i < 20; i++) await once();
  const samples = [];
  const begun = performance.now();
  for (let i = 0; i < count; i++) samples.push(await once());
  samples.push((performance.now() - begun) / count);
  await call('host:websocket|send', { id: opened.value, message: { type: 'Close', data: { code: 1000, reason: 'Disconnected by client' } } });
  return samples;`;

async function main(): Promise<void> {
  const build = resolve(__dirname, '../../build/native');
  const automation = resolve(option('--automation', `${build}/velmora-automation`));
  const count = Number(option('--samples', '200'));
  const ctx = new ScenarioContext({ automation, release: automation }, 'bench-network');
  try {
    const server = await startLocalServer(ctx);
    const app = await ctx.driven();
    const http = await app.inPage<number[]>('hub', HTTP_SAMPLES, [`${server.base}/api/v1/now`, count]);
    const socket = await app.inPage<number[]>('hub', WS_SAMPLES, [`${server.base.replace('http:', 'ws:')}/ws`, count]);
    // The page's clock is coarse (WebKit rounds performance.now() to whole milliseconds), so the
    // mean over the whole run, measured once, is printed beside the median.
    const line = (what: string, measured: number[], target: number) => {
      const mean = measured.at(-1)!;
      const samples = measured.slice(0, -1);
      const m = median(samples);
      console.log(
        `${what}: median ${m.toFixed(2)} ms of ${samples.length} (page clock in whole ms), mean ${mean.toFixed(2)} ms` +
          ` (target under ${target} ms: ${m < target ? 'met' : 'missed'})`,
      );
    };
    line('host HTTP round trip, page → local server → page', http, 3);
    line('websocket message latency, page → server → page', socket, 2);
  } finally {
    await ctx.cleanup();
  }
}

main().then(
  () => process.exit(0),
  (e) => {
    console.error(e);
    process.exit(1);
  },
);
