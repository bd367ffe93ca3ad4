// Pages reach nothing on the network by themselves: their own fetch and websocket to a local
// server are refused before any request leaves, while the shell's ipc channel answers.
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { LABELS } from '../app';
import type { Scenario } from '../runner';
import { check, checkEqual, sleep } from '../wait';

type Attempts = { fetch: string; websocket: string; evaluation: string; violations: string[] };

const ATTEMPTS = `
  const base = arguments[0];
  const violations = [];
  document.addEventListener('securitypolicyviolation', (e) => violations.push(e.violatedDirective));
  const out = { violations };
  try { await fetch(base + '/from-page'); out.fetch = 'answered'; } catch (e) { out.fetch = 'refused'; }
  out.websocket = await new Promise((resolve) => {
    try {
      const ws = new WebSocket(base.replace('http:', 'ws:') + '/socket');
      ws.onopen = () => resolve('open');
      ws.onerror = () => resolve('refused');
      setTimeout(() => resolve('no outcome'), 3000);
    } catch (e) { resolve('refused'); }
  });
  try { eval('1 + 1'); out.evaluation = 'ran'; } catch (e) { out.evaluation = 'refused'; }
  await new Promise((r) => setTimeout(r, 50));
  return out;`;

export const pageNetwork: Scenario[] = [
  {
    name: "a page's own fetch and websocket to a local server are refused by its policy",
    async run(ctx) {
      const seen: string[] = [];
      const server = createServer((req, res) => {
        seen.push(`${req.method} ${req.url}`);
        res.end('reached');
      });
      server.on('upgrade', (req, socket) => {
        seen.push(`upgrade ${req.url}`);
        socket.destroy();
      });
      await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
      ctx.own({ stop: () => new Promise<void>((resolve) => server.close(() => resolve())) });
      const base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
      // The server itself answers, so a refusal below is the page's policy and nothing else.
      checkEqual(await (await fetch(`${base}/control`)).text(), 'reached', 'control request');
      seen.length = 0;

      const app = await ctx.driven();
      for (const label of LABELS) {
        const out = await app.inPage<Attempts>(label, ATTEMPTS, [base]);
        checkEqual([out.fetch, out.websocket, out.evaluation], ['refused', 'refused', 'refused'], `${label}: fetch, websocket, eval`);
        check(out.violations.includes('connect-src'), `${label}: no connect-src violation reported (${out.violations.join(', ')})`);
        checkEqual(await app.invoke(label, 'open_window', { label: 'nope' }), { status: 200, value: null }, `${label}: ipc call`);
      }
      await sleep(300);
      checkEqual(seen, [], 'requests that reached the server');
    },
  },
];
