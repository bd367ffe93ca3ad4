// The failures a real server answers, with the codes and statuses the client tells apart.
import { afterEach, beforeEach, describe, expect, it } from './vitest';
import { ApiClient } from '../../ui/src/shared/api/client';
import { MAX_FAILED_ATTEMPTS } from './attempts';
import type { FakeServer } from './server';
import { control, nodeFetch, seededClient, startQuietServer } from './testClient';

let server: FakeServer;
let anon: ApiClient;
const device = { deviceName: 'Desktop (Linux)', deviceKind: 'desktop' } as const;
const account = { email: 'ada@example.com', password: 'correct horse' };

beforeEach(async () => {
  server = await startQuietServer();
  anon = new ApiClient(server.url, null, nodeFetch);
  await anon.signUp({ ...account, ...device });
});

afterEach(async () => {
  await server.close();
});

const failure = (promise: Promise<unknown>) => promise.then(() => null, (e: unknown) => e);

describe('sign-in and account failures', () => {
  it.each([
    ['a wrong password', 401, 'INVALID_CREDENTIALS', () => anon.signIn({ ...account, password: 'wrong', ...device })],
    ['an unknown address', 401, 'INVALID_CREDENTIALS', () => anon.signIn({ ...account, email: 'nobody@example.com', ...device })],
    ['an address already signed up', 409, 'EMAIL_TAKEN', () => anon.signUp({ ...account, ...device })],
    ['a wrong reset code', 400, 'INVALID_CODE', () => anon.resetPassword({ email: account.email, code: '000000x', password: 'new password' })],
    ['a password too short for sign-up', 422, 'VALIDATION', () => anon.signUp({ email: 'b@example.com', password: 'short', ...device })],
    ['a body that fails its check', 422, 'VALIDATION', () => anon.signIn({ email: 'not an address', password: 'x', ...device })],
  ])('%s: %d %s', async (_case, status, code, call) => {
    expect(await failure(call())).toMatchObject({ status, code });
  });

  it('refuses an address after repeated failures, the right password included, until the lock-out ends', async () => {
    for (let i = 0; i < MAX_FAILED_ATTEMPTS; i++) {
      await expect(anon.signIn({ ...account, password: `wrong ${i}`, ...device })).rejects.toMatchObject({ status: 401 });
    }
    await expect(anon.signIn({ ...account, ...device })).rejects.toMatchObject({ status: 429, code: 'TOO_MANY_ATTEMPTS' });
    await expect(anon.resetPassword({ email: account.email, code: '123456', password: 'new password' })).rejects.toMatchObject({
      code: 'TOO_MANY_ATTEMPTS',
    });
    await control(server, 'POST', 'clock', { advanceMs: 15 * 60000 });
    await expect(anon.signIn({ ...account, ...device })).resolves.toMatchObject({ user: { email: account.email } });
  });

  it('forgives earlier failures after a successful sign-in', async () => {
    for (let i = 0; i < MAX_FAILED_ATTEMPTS - 1; i++) await failure(anon.signIn({ ...account, password: 'wrong', ...device }));
    await anon.signIn({ ...account, ...device });
    await failure(anon.signIn({ ...account, password: 'wrong', ...device }));
    await expect(anon.signIn({ ...account, ...device })).resolves.toBeDefined();
  });

  it('refuses to delete the account with a wrong password as a wrong credential', async () => {
    const { api } = await seededClient(server);
    await expect(api.deleteAccount('wrong')).rejects.toMatchObject({ status: 401, code: 'INVALID_CREDENTIALS' });
  });
});

describe('bodies and their content type', () => {
  type Case = [string, string, string, Record<string, string>, string | undefined, number, string];
  it.each<Case>([
    ['no body where one is owed', 'POST', '/tasks/01HV0000000000000000000002/to-note', { 'Content-Type': 'application/json' }, undefined, 422, 'VALIDATION'],
    ['an empty body to undo', 'POST', '/undo', { 'Content-Type': 'application/json' }, undefined, 422, 'VALIDATION'],
    ['JSON without its content type', 'POST', '/undo', {}, '{}', 415, 'UNSUPPORTED_MEDIA_TYPE'],
    ['JSON sent as text', 'POST', '/devices/heartbeat', { 'Content-Type': 'text/plain' }, '{}', 415, 'UNSUPPORTED_MEDIA_TYPE'],
  ])('refuses %s', async (_case, method, path, headers, body, status, code) => {
    const { seeded } = await seededClient(server);
    const response = await fetch(`${server.url}/api/v1${path}`, {
      method,
      headers: { Authorization: `Bearer ${seeded.token}`, ...headers },
      body,
    });
    expect(response.status).toBe(status);
    expect(await response.json()).toMatchObject({ error: { code } });
  });

  it('takes the content type with a character set, and calls without a body as they come', async () => {
    const { seeded, api } = await seededClient(server);
    const response = await fetch(`${server.url}/api/v1/undo`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${seeded.token}`, 'Content-Type': 'application/json; charset=utf-8' },
      body: '{}',
    });
    expect(response.status).toBe(200);
    await expect(api.signOut()).resolves.toBeUndefined();
  });
});

describe('undo groups', () => {
  it('records none for an acknowledgement, so undo reverts the change before it', async () => {
    const fireAt = new Date(Date.now() - 60000).toISOString();
    const { api, seeded } = await seededClient(server, { tasks: [{ title: 'Water plants' }], reminders: [{ message: 'Call', fireAt }] });
    const taskId = seeded.ids['tasks']![0]!;
    await api.updateTask(taskId, { title: 'Water the plants' });
    await api.ack(seeded.ids['reminders']![0]!, { action: 'done' });
    const undone = await api.undo();
    expect(undone.reverted).toEqual([{ action: 'restore', entityType: 'task', entityId: taskId }]);
  });
});
