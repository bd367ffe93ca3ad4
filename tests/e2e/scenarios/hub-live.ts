// The hub's live channel against the fake server: what each connect sets off, the account's
// language reaching every window, and a channel dropped again and again.
import { LABELS, type DrivenApp, type Label, type WindowLabel } from '../app';
import { FakeServer } from '../fakeServer';
import type { Scenario } from '../runner';
import { startSignedIn, waitForHubState } from '../session';
import { connectionsTo } from '../sockets';
import { movePointer } from '../x11';
import { check, checkEqual, sleep, waitFor } from '../wait';

/** Keeps the locale of the last `hub:state` each window receives, through the shell's events. */
async function recordStates(app: DrivenApp, labels: readonly Label[]): Promise<void> {
  for (const label of labels) {
    await app.inPage(
      label,
      `window.__e2eLocale = null;
       window.addEventListener('velmora-host-event', (e) => {
         if (e.detail && e.detail.event === 'hub:state') window.__e2eLocale = e.detail.payload.locale;
       });
       const response = await fetch('ipc://localhost/' + encodeURIComponent('host:core:event|listen'),
         { method: 'POST', body: JSON.stringify({ event: 'hub:state' }) });
       if (!response.ok) throw new Error('listen refused: ' + (await response.text()));
       return null;`,
    );
  }
}

const lastLocale = (app: DrivenApp, label: Label) => app.inPage<string | null>(label, 'return window.__e2eLocale;');

const pageLanguage = (app: DrivenApp, label: WindowLabel) =>
  app.inPage<{ lang: string; dir: string }>(label, `return { lang: document.documentElement.lang, dir: document.documentElement.dir };`);

/** Polls the server's live connections fast, noting the most seen at once. */
function watchConnections(server: FakeServer) {
  let most = 0;
  let current = 0;
  let running = true;
  const loop = (async () => {
    while (running) {
      current = await server.liveConnections();
      most = Math.max(most, current);
      await sleep(20);
    }
  })();
  return {
    current: () => current,
    most: () => most,
    stop: async () => {
      running = false;
      await loop;
    },
  };
}

/** Milliseconds from `started` until the server, having seen the channel go, holds it again. */
async function timeToReconnect(server: FakeServer, started: number, timeoutMs: number): Promise<number> {
  await waitFor('the live channel to go', async () => ((await server.liveConnections()) === 0 ? true : undefined), timeoutMs);
  return waitFor('the live channel to be back', async () => ((await server.liveConnections()) === 1 ? Date.now() - started : undefined), timeoutMs);
}

const DROPS = 100;

export const hubLive: Scenario[] = [
  {
    name: 'each connect sends one heartbeat and reads the settings and the account, whose language en reaches every window',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const { app } = await startSignedIn(ctx, server, { seed: { locale: 'en' } });
      await waitForHubState(app, 'the account language', (s) => s.locale === 'en');
      for (const label of [...LABELS, 'widget'] as const) {
        await waitFor(`${label} in English`, async () => {
          const { lang, dir } = await pageLanguage(app, label);
          return lang === 'en' && dir === 'ltr' ? true : undefined;
        });
      }
      checkEqual(await app.inPage('main', `return localStorage.getItem('locale');`), 'en', 'stored locale');

      const others = LABELS.filter((l) => l !== 'hub');
      await recordStates(app, others);
      // Input just now, so the heartbeat is not left out as idle.
      await movePointer(200, 200);
      await server.clearRequests();
      await server.closeLive();
      await waitFor('the live channel to be back', async () => ((await server.liveConnections()) === 1 ? true : undefined), 10_000);
      await waitForHubState(app, 'connected again', (s) => s.live.connected);
      await sleep(1000);
      const operations = (await server.requests()).map((r) => r.operation ?? r.path).sort();
      checkEqual(operations, ['heartbeat', 'me', 'settings'], 'requests after a connect');
      for (const label of others) checkEqual(await lastLocale(app, label), 'en', `language of the state ${label} received`);
    },
  },
  {
    name: 'a live channel dropped 100 times is reopened each time after the stated delay, one socket at a time, none leaked',
    timeoutMs: 240_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const { app } = await startSignedIn(ctx, server);
      await sleep(500);
      const socketsBefore = connectionsTo(app.pid, server.port);

      // Refused handshakes lengthen the wait: 1 s, then 2 s, then 4 s.
      await server.fail({ operation: 'live', status: 503, times: 2 });
      const refusedAt = Date.now();
      await server.closeLive();
      const ladder = await timeToReconnect(server, refusedAt, 15_000);
      check(ladder >= 6800 && ladder < 9000, `back after ${ladder} ms, expected 1 + 2 + 4 s`);

      const watch = watchConnections(server);
      const gaps: number[] = [];
      try {
        for (let i = 0; i < DROPS; i++) {
          await waitFor('one live connection', async () => ((await server.liveConnections()) === 1 ? true : undefined), 5000);
          const closedAt = Date.now();
          checkEqual(await server.closeLive(), 1, `channels closed at drop ${i + 1}`);
          gaps.push(await timeToReconnect(server, closedAt, 5000));
        }
      } finally {
        await watch.stop();
      }
      checkEqual(watch.most(), 1, 'most live connections at once');
      const early = gaps.filter((g) => g < 950);
      const late = gaps.filter((g) => g > 2500);
      check(early.length === 0 && late.length === 0, `reconnect delays outside 1 s: ${JSON.stringify(gaps)}`);

      await waitForHubState(app, 'connected', (s) => s.live.connected);
      await sleep(1000);
      const socketsAfter = connectionsTo(app.pid, server.port);
      check(socketsAfter <= socketsBefore + 1, `connections to the server: ${socketsBefore} before, ${socketsAfter} after`);
      console.log(`  reconnect delay after a drop: median ${gaps.sort((a, b) => a - b)[gaps.length >> 1]} ms; sockets ${socketsBefore} → ${socketsAfter}`);
    },
  },
];
