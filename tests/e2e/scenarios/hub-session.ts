// The hub restores the session at start: a refused token signs the device out and opens main, a
// failing server keeps the session, and a start without a token opens main without asking the
// server anything.
import { visibleLabels, type DrivenApp } from '../app';
import { FakeServer } from '../fakeServer';
import type { Scenario } from '../runner';
import { hubState, prepareProfile, waitForHubState } from '../session';
import { check, checkEqual, sleep, waitFor } from '../wait';

async function quit(app: DrivenApp): Promise<void> {
  void app.invoke('hub', 'quit').catch(() => undefined);
  checkEqual(await app.exitCode(), 0, 'exit code');
}

export const hubSession: Scenario[] = [
  {
    name: 'a session survives a 500 on /me, ends on a 401 with main opened, and a start without token opens main',
    timeoutMs: 90_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const seeded = await server.seed();
      const profile = await prepareProfile(ctx, { token: seeded.token, serverUrl: server.url });

      // A server error on the session check is no sign-out.
      await server.fail({ operation: 'me', status: 500, times: 1 });
      const kept = await ctx.driven(profile);
      await waitForHubState(kept, 'paired and connected', (s) => s.paired && s.live.connected);
      const checks = await waitFor('the session check', async () => {
        const found = (await server.requests()).filter((r) => r.operation === 'me');
        return found.length > 0 ? found : undefined;
      });
      checkEqual(checks[0]?.status, 500, 'status of the first GET /me');
      await sleep(500);
      checkEqual((await hubState(kept)).paired, true, 'paired after the 500');
      check(!(await visibleLabels(kept.pid)).includes('main'), 'main was opened though the session was kept');
      await quit(kept);

      // The device is revoked meanwhile: the next start finds its token refused.
      checkEqual((await server.api('DELETE', `/devices/${seeded.deviceId}`, seeded.token)).status, 204, 'revoking the device');
      await server.clearRequests();
      const refused = await ctx.driven(profile);
      await refused.mainShownByHub();
      const state = await waitForHubState(refused, 'signed out', (s) => !s.paired);
      checkEqual(state.serverUrl, server.url, 'serverUrl kept after the sign-out');
      checkEqual((await refused.invoke('main', 'token_get')).value, null, 'token after the 401');
      checkEqual(await refused.inPage('main', `return localStorage.getItem('deviceId');`), null, 'deviceId after the 401');
      await quit(refused);

      // Without a token the hub asks the server nothing and opens main.
      await server.clearRequests();
      const signedOut = await ctx.driven(profile);
      await signedOut.mainShownByHub();
      checkEqual((await hubState(signedOut)).paired, false, 'paired without a token');
      await sleep(500);
      checkEqual((await server.requests()).length, 0, 'requests made without a token');
    },
  },
];
