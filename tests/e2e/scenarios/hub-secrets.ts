// No device token, Authorization value or password reaches a log: the app's standard output and
// error of every run so far, and the output of every fake server started so far, after a run of
// its own through sign-in, live events, capture and sign-out. Registered last, so that it checks
// the logs of the whole run.
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { FakeServer } from '../fakeServer';
import { scratch } from '../profile';
import type { Scenario } from '../runner';
import { notedLogs, notedSecrets, noteSecret } from '../secrets';
import { hubResult, storeSession, waitForHubState } from '../session';
import { check, checkEqual } from '../wait';
import { roundTrip } from './network-clients';

/** The standard output and error of every app run under the scratch folder. */
function appLogs(): Array<[string, string]> {
  const logs: Array<[string, string]> = [];
  for (const dir of readdirSync(scratch()).filter((d) => d.startsWith('run-'))) {
    for (const stream of ['stdout', 'stderr']) {
      const file = join(scratch(), dir, stream);
      if (existsSync(file)) logs.push([`${dir}/${stream}`, readFileSync(file, 'utf8')]);
    }
  }
  return logs;
}

const BEARER = /Bearer\s+[A-Za-z0-9._~+/=-]{12,}/;

export const hubSecrets: Scenario[] = [
  {
    name: 'no device token, Authorization value or password appears in any log of the run',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const email = 'secrets@velmora.test';
      const password = `pw-${ctx.tag}`;
      await server.seed({ email, password });
      const app = await ctx.driven();
      await app.mainShownByHub();

      // Signed in as the sign-in screen does it: the password through the shell's HTTP client.
      const body = JSON.stringify({ email, password, deviceName: 'e2e', deviceKind: 'desktop' });
      const signIn = await roundTrip(app, 'main', `${server.url}/api/v1/auth/sign-in`, [['Content-Type', 'application/json']], body);
      checkEqual(signIn.head?.value.status, 200, 'sign-in status');
      const auth = JSON.parse(signIn.body?.value ?? '{}') as { token: string };
      noteSecret(auth.token);
      await storeSession(app, { token: auth.token, serverUrl: server.url });
      await hubResult(app, 'main', 'paired');
      await waitForHubState(app, 'connected', (s) => s.paired && s.live.connected);

      await hubResult(app, 'capture', 'capture', ['note: the secrets check']);
      await server.pushLive({ type: 'system.notice', payload: { level: 'info', message: 'hello' } });
      await server.fail({ operation: 'me', status: 401, times: 1 });
      await hubResult(app, 'main', 'unpair');
      void app.invoke('hub', 'quit').catch(() => undefined);
      checkEqual(await app.exitCode(), 0, 'exit code');

      const logs = [...appLogs(), ...notedLogs()];
      check(logs.length >= 2, 'no logs found');
      const secrets = notedSecrets();
      check(secrets.includes(password) && secrets.includes(auth.token), 'the secrets of this run were not noted');
      for (const [name, text] of logs) {
        for (const secret of secrets) check(!text.includes(secret), `a secret appears in ${name}`);
        check(!BEARER.test(text), `an Authorization value appears in ${name}`);
      }
    },
  },
];
