// Captures through the hub reach the server exactly once: queued while the server fails, sent
// again under the same key once it is back, neither lost nor doubled by a killed process, and
// still their account's after a restart whose session check the server refuses.
import type { DrivenApp } from '../app';
import { isAlive } from '../processes';
import { FakeServer, type LoggedRequest, type Seeded } from '../fakeServer';
import { submitSignInForm } from '../mainWindow';
import type { Scenario } from '../runner';
import { noteSecret } from '../secrets';
import { hubResult, startSignedIn, waitForHubState } from '../session';
import { check, checkEqual, waitFor } from '../wait';

type Task = { title: string };

/** How many of the account's tasks carry exactly this title. */
async function tasksTitled(server: FakeServer, seeded: Seeded, title: string): Promise<number> {
  const answer = await server.api<{ items: Task[] }>('GET', '/tasks?limit=200', seeded.token);
  return answer.value.items.filter((t) => t.title === title).length;
}

const captures = async (server: FakeServer): Promise<LoggedRequest[]> =>
  (await server.requests()).filter((r) => r.operation === 'capture');

const textOf = (r: LoggedRequest) => (r.body as { text?: string } | null)?.text;

async function quit(app: DrivenApp): Promise<void> {
  void app.invoke('hub', 'quit').catch(() => undefined);
  checkEqual(await app.exitCode(), 0, 'exit code');
}

const USER = { email: 'ada@velmora.test', password: 'ada-offline-notes-2026', locale: 'en' };

export const hubCapture: Scenario[] = [
  {
    name: 'a capture made while the server answers 503 is sent again under the same key once it is back',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const { app, seeded } = await startSignedIn(ctx, server);
      await server.fail({ operation: 'capture', status: 503 });
      const text = `buy oat milk ${ctx.tag.slice(0, 8)}`;
      checkEqual(await hubResult(app, 'capture', 'capture', [text]), { status: 'queued' }, 'outcome while the server fails');
      checkEqual((await waitForHubState(app, 'one queued', (s) => s.queued === 1)).queued, 1, 'queued');
      const [refused] = await captures(server);
      check(refused?.status === 503 && refused.idempotencyKey !== null, `first attempt: ${JSON.stringify(refused)}`);

      // The server is back; the next connect flushes the queue.
      await server.clearFailures();
      await server.closeLive();
      await waitForHubState(app, 'the queue sent', (s) => s.queued === 0, 15_000);
      const attempts = (await captures(server)).filter((r) => textOf(r) === text);
      checkEqual(attempts.map((r) => r.status), [503, 201], 'statuses of the attempts');
      checkEqual(new Set(attempts.map((r) => r.idempotencyKey)).size, 1, 'keys used for the one text');
      checkEqual(await tasksTitled(server, seeded, text), 1, 'tasks made of the text');
    },
  },
  {
    name: 'a process killed in the middle of a flush, then started again, leaves each capture stored once',
    timeoutMs: 90_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const { app, seeded, profile } = await startSignedIn(ctx, server, { via: 'boot' });
      const texts = ['first', 'second', 'third'].map((t) => `${t} ${ctx.tag.slice(0, 8)}`);
      await server.fail({ operation: 'capture', status: 503 });
      for (const text of texts) checkEqual(await hubResult(app, 'capture', 'capture', [text]), { status: 'queued' }, `outcome of ${text}`);
      await waitForHubState(app, 'three queued', (s) => s.queued === 3);

      // The server takes the first text of the flush but answers only after the process is gone.
      await server.clearFailures();
      await server.fail({ operation: 'capture', delayMs: 3000, times: 1 });
      const before = (await captures(server)).length;
      await server.closeLive();
      await waitFor('the flush to start', async () => ((await captures(server)).length > before ? true : undefined), 10_000);
      process.kill(app.pid, 'SIGKILL');
      await waitFor('the app to end', () => (isAlive(app.pid) ? undefined : true));
      await waitFor('the server to store the first text', async () => ((await tasksTitled(server, seeded, texts[0]!)) === 1 ? true : undefined), 10_000);

      const again = await ctx.driven(profile);
      await waitForHubState(again, 'the queue sent', (s) => s.paired && s.queued === 0, 20_000);
      for (const text of texts) checkEqual(await tasksTitled(server, seeded, text), 1, `tasks made of "${text}"`);
      const sent = await captures(server);
      for (const text of texts) {
        const keys = new Set(sent.filter((r) => textOf(r) === text).map((r) => r.idempotencyKey));
        checkEqual(keys.size, 1, `keys used for "${text}"`);
      }
    },
  },
  {
    name: 'a stored queue holding an element that is no capture still sends the captures beside it, once and in order, and keeps that element as it was',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const { app, seeded } = await startSignedIn(ctx, server);
      // The account is known beside the sign-in once the server has named it.
      await waitFor('the account stored', () => app.inPage<boolean>('main', `return localStorage.getItem('account') !== null || undefined;`), 10_000);
      const texts = ['first', 'second'].map((t) => `${t} ${ctx.tag.slice(0, 8)}`);
      const item = (text: string, n: number) => ({ key: `stored-key-${n}-${ctx.tag.slice(0, 8)}`, text, queuedAt: new Date().toISOString(), owner: seeded.userId });
      // A bad write, or a record of another version, between two captures.
      const damaged = { id: 7, body: 'a record of some other kind' };
      const stored = [item(texts[0]!, 1), damaged, item(texts[1]!, 2)];
      await app.inPage('main', `localStorage.setItem('captureQueue', arguments[0]); return null;`, [JSON.stringify(stored)]);

      await server.clearRequests();
      await server.closeLive();
      await waitFor('both captures sent', async () => ((await captures(server)).filter((r) => r.status === 201).length === 2 ? true : undefined), 15_000);
      checkEqual((await captures(server)).map((r) => [textOf(r), r.status]), [[texts[0], 201], [texts[1], 201]], 'the captures sent');
      for (const text of texts) checkEqual(await tasksTitled(server, seeded, text), 1, `tasks made of "${text}"`);
      await waitForHubState(app, 'nothing left to send', (s) => s.queued === 0);
      const left = await app.inPage<string | null>('main', `return localStorage.getItem('captureQueue');`);
      checkEqual(JSON.parse(left ?? 'null'), [damaged], 'what is left stored');
    },
  },
  {
    name: 'a capture typed offline, then a restart whose session check answers 401: it reaches the server once after the same user signs in again',
    timeoutMs: 150_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      // Another device of the account, which revokes this computer's sign-in later on.
      const seeded = await server.seed(USER);
      noteSecret(USER.password);
      const signIn = { server: `127.0.0.1:${server.port}`, email: USER.email, password: USER.password };
      const profile = ctx.profile();

      const first = await ctx.driven(profile);
      await first.mainShownByHub();
      await submitSignInForm(first, signIn);
      await waitForHubState(first, 'signed in and connected', (s) => s.paired && s.live.connected, 20_000);
      const deviceId = await first.inPage<string | null>('main', `return localStorage.getItem('deviceId');`);
      check(deviceId !== null, 'the sign-in stored its device id');
      await quit(first);

      // The next start finds no network: nothing reaches the server, not even the session check.
      await server.fail({ operation: '*', drop: true });
      const offline = await ctx.driven(profile);
      await waitForHubState(offline, 'paired from the stored sign-in', (s) => s.paired);
      const text = `buy oat milk ${ctx.tag.slice(0, 8)}`;
      checkEqual(await hubResult(offline, 'capture', 'capture', [text]), { status: 'queued' }, 'outcome offline');
      await quit(offline);

      // Meanwhile the sign-in of this computer is revoked from the other device.
      await server.clearFailures();
      checkEqual((await server.api('DELETE', `/devices/${deviceId}`, seeded.token)).status, 204, 'revoking this computer');
      await server.clearRequests();

      const again = await ctx.driven(profile);
      await again.mainShownByHub();
      await waitForHubState(again, 'signed out with the capture kept', (s) => !s.paired && s.queued === 1, 20_000);
      const checks = (await server.requests()).filter((r) => r.operation === 'me');
      check(checks.some((r) => r.status === 401), `the session check: ${JSON.stringify(checks.map((r) => r.status))}`);

      await submitSignInForm(again, signIn);
      await waitForHubState(again, 'signed in again with the queue sent', (s) => s.paired && s.queued === 0, 20_000);
      const attempts = (await captures(server)).filter((r) => textOf(r) === text);
      checkEqual(attempts.map((r) => r.status), [201], 'requests carrying the text since the restart');
      checkEqual(await tasksTitled(server, seeded, text), 1, 'tasks made of the text');
    },
  },
];
