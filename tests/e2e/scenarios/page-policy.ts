// The pages' security policy: a page reaches nothing on the network by itself (its own fetch,
// websocket and images to a local server are refused before any request leaves), runs no
// inline or string-evaluated script and reads no local file, while its own files, data-URL
// images, inline styles and the shell's ipc channel work.
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { LABELS } from '../app';
import type { Scenario } from '../runner';
import { check, checkEqual, sleep } from '../wait';

type Outcomes = {
  refused: Record<string, string>;
  allowed: Record<string, string>;
  violations: string[];
  fontFaces: number;
};

const GIF = 'data:image/gif;base64,R0lGODlhAQABAAAAACwAAAAAAQABAAA=';

const PROBES = `
  const base = arguments[0];
  const violations = [];
  document.addEventListener('securitypolicyviolation', (e) => violations.push(e.violatedDirective));
  const settle = (start) => new Promise((resolve) => {
    setTimeout(() => resolve('no outcome'), 3000);
    try { start(resolve); } catch (e) { resolve('refused'); }
  });
  const image = (src) => settle((done) => {
    const img = new Image();
    img.onload = () => done('loaded');
    img.onerror = () => done('refused');
    img.src = src;
  });
  const refused = {}, allowed = {};
  refused.fetch = await fetch(base + '/from-page').then(() => 'answered', () => 'refused');
  refused.websocket = await settle((done) => {
    const ws = new WebSocket(base.replace('http:', 'ws:') + '/socket');
    ws.onopen = () => done('open');
    ws.onerror = () => done('refused');
  });
  refused.image = await image(base + '/image.gif');
  refused.file = await fetch('file:///etc/hostname').then(() => 'answered', () => 'refused');
  try { eval('1 + 1'); refused.eval = 'ran'; } catch (e) { refused.eval = 'refused'; }
  const script = document.createElement('script');
  script.textContent = 'window.__e2eInlineRan = true;';
  document.head.appendChild(script);
  refused.inlineScript = window.__e2eInlineRan === true ? 'ran' : 'refused';

  allowed.dataImage = (await image(arguments[1])) === 'loaded' ? 'allowed' : 'refused';
  const box = document.createElement('div');
  box.setAttribute('style', 'position: absolute; width: 123px');
  document.body.appendChild(box);
  allowed.inlineStyle = box.getBoundingClientRect().width === 123 ? 'allowed' : 'refused';
  box.remove();
  const faces = [...document.fonts];
  const loaded = await Promise.all(faces.map((f) => f.load().then(() => true, () => false)));
  allowed.fonts = loaded.every(Boolean) ? 'allowed' : 'refused';
  allowed.prototypes = Object.isFrozen(Object.prototype) ? 'frozen' : 'allowed';
  await new Promise((r) => setTimeout(r, 50));
  return { refused, allowed, violations, fontFaces: faces.length };`;

const ALL_REFUSED = { fetch: 'refused', websocket: 'refused', image: 'refused', file: 'refused', eval: 'refused', inlineScript: 'refused' };
const ALL_ALLOWED = { dataImage: 'allowed', inlineStyle: 'allowed', fonts: 'allowed', prototypes: 'allowed' };

export const pagePolicy: Scenario[] = [
  {
    name: "a page's own network, inline script and file access are refused by its policy; its own files are not",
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
        const out = await app.inPage<Outcomes>(label, PROBES, [base, GIF]);
        checkEqual(out.refused, ALL_REFUSED, `${label}: what the policy must refuse`);
        checkEqual(out.allowed, ALL_ALLOWED, `${label}: what the policy must allow`);
        for (const directive of ['connect-src', 'img-src']) {
          check(out.violations.includes(directive), `${label}: no ${directive} violation reported (${out.violations.join(', ')})`);
        }
        if (label === 'main') check(out.fontFaces > 0, 'main declares no font faces');
        checkEqual(await app.invoke(label, 'open_window', { label: 'nope' }), { status: 200, value: null }, `${label}: ipc call`);
      }
      await sleep(300);
      checkEqual(seen, [], 'requests that reached the server');
    },
  },
];
