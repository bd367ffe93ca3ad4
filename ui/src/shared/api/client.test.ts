import { afterEach, describe, expect, it, vi } from 'vitest';
import { ContractError } from '../contract/check';
import { ID, sampleNowNext, sampleTask } from '../contract/testRecords';
import { API_OPERATIONS, ApiClient } from './client';
import { ApiError, NetworkError } from './errors';
import type { FetchFn, FetchInit } from './fetchTypes';

type Call = { url: string; init: FetchInit };
type Reply = { status: number; body: string } | Error;

const ORIGIN = 'http://srv.test';
const json = (status: number, value: unknown): Reply => ({ status, body: JSON.stringify(value) });

/** A fetch that records each call and answers from a queue (the last answer repeats). */
function fakeFetch(...replies: Reply[]) {
  const calls: Call[] = [];
  const fetch: FetchFn = async (url, init) => {
    calls.push({ url, init });
    const reply = replies.length > 1 ? replies.shift()! : replies[0]!;
    if (reply instanceof Error) throw reply;
    return { status: reply.status, text: async () => reply.body };
  };
  return { fetch, calls };
}

function client(token: string | null, ...replies: Reply[]) {
  const fake = fakeFetch(...(replies.length ? replies : [{ status: 204, body: '' }]));
  return { api: new ApiClient(ORIGIN, token, fake.fetch), calls: fake.calls };
}

afterEach(() => {
  vi.useRealTimers();
});

describe('headers and bodies', () => {
  it('sends no Authorization without a token', async () => {
    const { api, calls } = client(null);
    await api.signOut();
    expect(calls[0]?.init.headers).toEqual({});
  });

  it('sends the bearer token on every call, the sign-out included', async () => {
    const { api, calls } = client('t0k3n');
    await api.signOut();
    await api.deleteTask(ID.task);
    expect(calls.map((c) => c.init.headers['Authorization'])).toEqual(['Bearer t0k3n', 'Bearer t0k3n']);
  });

  it.each([
    ['signOut', (a: ApiClient) => a.signOut(), 'POST', '/auth/sign-out'],
    ['resendVerification', (a: ApiClient) => a.resendVerification(), 'POST', '/auth/resend-verification'],
    ['revokeDevice', (a: ApiClient) => a.revokeDevice(ID.device), 'DELETE', `/devices/${ID.device}`],
    ['forgetFact', (a: ApiClient) => a.forgetFact('01HV0000000000000000000009'), 'DELETE', '/memory/facts/01HV0000000000000000000009'],
  ])('%s sends neither body nor Content-Type', async (_, call, method, path) => {
    const { api, calls } = client('t');
    await call(api);
    expect(calls[0]).toEqual({ url: `${ORIGIN}/api/v1${path}`, init: { method, headers: { Authorization: 'Bearer t' } } });
  });

  it.each([
    ['heartbeat without a time', (a: ApiClient) => a.heartbeat(), '/devices/heartbeat'],
    ['dayPlan without ids', (a: ApiClient) => a.dayPlan(), '/plan/day'],
    ['breakdown without steps', (a: ApiClient) => a.breakdown(ID.task), `/tasks/${ID.task}/breakdown`],
    ['taskToNote', (a: ApiClient) => a.taskToNote(ID.task), `/tasks/${ID.task}/to-note`],
    ['undo', (a: ApiClient) => a.undo(), '/undo'],
  ])('%s sends "{}" with Content-Type', async (_, call, path) => {
    const { api, calls } = client(null);
    await call(api).catch(() => undefined);
    expect(calls[0]?.url).toBe(`${ORIGIN}/api/v1${path}`);
    expect(calls[0]?.init.body).toBe('{}');
    expect(calls[0]?.init.headers).toEqual({ 'Content-Type': 'application/json' });
  });

  it('sends the capture with the caller key and the desktop channel', async () => {
    const answer = { captureId: ID.task, status: 'processed', created: [], reply: 'Noted', groupId: null };
    const { api, calls } = client('t', json(200, answer));
    await api.capture('buy milk', 'key-1');
    await api.capture('buy milk', 'key-1');
    expect(calls.map((c) => c.init.headers['Idempotency-Key'])).toEqual(['key-1', 'key-1']);
    expect(calls[0]?.init).toMatchObject({
      method: 'POST',
      body: '{"text":"buy milk","channel":"desktop"}',
      headers: { Authorization: 'Bearer t', 'Content-Type': 'application/json' },
    });
  });

  it('leaves absent optional fields out of the body and encodes path parameters', async () => {
    const { api, calls } = client(null, json(200, sampleTask()));
    await api.updateTask('a/b c', { title: 'x', notes: undefined, dueAt: null });
    expect(calls[0]?.url).toBe(`${ORIGIN}/api/v1/tasks/a%2Fb%20c`);
    expect(calls[0]?.init.body).toBe('{"title":"x","dueAt":null}');
  });
});

describe('query strings', () => {
  it('form-encodes the agenda range', async () => {
    const { api, calls } = client(null, json(200, { items: [] }));
    await api.agenda('2024-03-01T00:00:00+02:00', '2024-03-02T00:00:00 Z*~');
    expect(calls[0]?.url).toBe(
      `${ORIGIN}/api/v1/agenda?from=2024-03-01T00%3A00%3A00%2B02%3A00&to=2024-03-02T00%3A00%3A00+Z*%7E`,
    );
  });

  it('appends reminder state and chat limit as given', async () => {
    const { api, calls } = client(null, json(200, { items: [] }));
    await api.reminders('all');
    await api.chatMessages();
    await api.chatMessages(7);
    expect(calls.map((c) => c.url.slice(ORIGIN.length))).toEqual([
      '/api/v1/reminders?state=all',
      '/api/v1/chat/messages?limit=50',
      '/api/v1/chat/messages?limit=7',
    ]);
  });

  it('reads all tasks across three pages in order', async () => {
    const task = (n: number) => sampleTask({ id: `01HV000000000000000000000${n}`, title: `T${n}` });
    const { api, calls } = client(
      null,
      json(200, { items: [task(1), task(2)], nextCursor: 'c 1/+' }),
      json(200, { items: [task(3)], nextCursor: 'c2' }),
      json(200, { items: [task(4)], nextCursor: null }),
    );
    const tasks = await api.allTasks('todo');
    expect(tasks.map((t) => t.title)).toEqual(['T1', 'T2', 'T3', 'T4']);
    expect(calls.map((c) => c.url.slice(ORIGIN.length))).toEqual([
      '/api/v1/tasks?status=todo&limit=200',
      '/api/v1/tasks?status=todo&limit=200&cursor=c+1%2F%2B',
      '/api/v1/tasks?status=todo&limit=200&cursor=c2',
    ]);
  });

  it.each([null, ''])('stops after one page when the cursor is %j', async (nextCursor) => {
    const { api, calls } = client(null, json(200, { items: [], nextCursor }));
    expect(await api.allNotes()).toEqual([]);
    expect(calls.map((c) => c.url.slice(ORIGIN.length))).toEqual(['/api/v1/notes?limit=200']);
  });

  it('fails when the server repeats a cursor', async () => {
    const { api, calls } = client(
      null,
      json(200, { items: [], nextCursor: 'a' }),
      json(200, { items: [], nextCursor: 'b' }),
      json(200, { items: [], nextCursor: 'a' }),
    );
    await expect(api.allNotes()).rejects.toBeInstanceOf(ContractError);
    expect(calls).toHaveLength(3);
  });

  it('fails the whole list when a later page fails', async () => {
    const { api } = client(null, json(200, { items: [], nextCursor: 'a' }), { status: 500, body: '' });
    await expect(api.allTasks('inbox')).rejects.toMatchObject({ status: 500 });
  });
});

describe('answers and failures', () => {
  it('gives the checked record, unknown fields dropped', async () => {
    const { api } = client('t', json(200, { ...sampleNowNext(), debug: true }));
    expect(await api.now()).toEqual(sampleNowNext());
  });

  it.each([
    ['an HTML page', { status: 502, body: '<html>Bad gateway</html>' }, 502, 'HTTP', 'HTTP 502'],
    ['an error envelope', json(404, { error: { code: 'not_found', message: 'No such task' } }), 404, 'not_found', 'No such task'],
    ['an empty body', { status: 500, body: '' }, 500, 'HTTP', 'HTTP 500'],
    ['JSON of another shape', json(409, { error: 'conflict' }), 409, 'HTTP', 'HTTP 409'],
    ['a 3xx status', { status: 304, body: '' }, 304, 'HTTP', 'HTTP 304'],
  ])('turns an error status with %s into ApiError', async (_, reply, status, code, message) => {
    const { api } = client('t', reply);
    const error = await api.me().catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ name: 'ApiError', status, code, message });
  });

  it('turns a failed send into NetworkError', async () => {
    const { api } = client('t', new TypeError('connection refused'));
    const error = await api.me().catch((e: unknown) => e);
    expect(error).toBeInstanceOf(NetworkError);
    expect(error).toMatchObject({ name: 'NetworkError', message: 'network error: connection refused' });
  });

  it('passes a body read failure on unchanged', async () => {
    const failure = new Error('stream reset');
    const fetch: FetchFn = async () => ({ status: 200, text: () => Promise.reject(failure) });
    await expect(new ApiClient(ORIGIN, null, fetch).me()).rejects.toBe(failure);
  });

  it('fails a 2xx body that is not JSON with the parse failure', async () => {
    const { api } = client('t', { status: 200, body: 'ok' });
    await expect(api.signOut()).rejects.toBeInstanceOf(SyntaxError);
  });

  it('gives nothing for a 204 to an operation without record, whatever JSON comes', async () => {
    expect(await client('t', { status: 204, body: '' }).api.deleteTask(ID.task)).toBeUndefined();
    expect(await client('t', json(200, { deleted: 1 })).api.deleteTask(ID.task)).toBeUndefined();
  });

  it('fails a 204 to an operation that expects a record with the contract failure', async () => {
    await expect(client('t', { status: 204, body: '' }).api.me()).rejects.toBeInstanceOf(ContractError);
  });

  it('fails an answer that does not fit, naming the field', async () => {
    const { api } = client('t', json(200, { ...sampleTask(), priority: 9 }));
    const error = await api.createTask({ title: 'x' }).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ContractError);
    expect((error as ContractError).issues.map((i) => i.path)).toEqual(['priority']);
  });
});

describe('time limits', () => {
  const chatReply = { reply: 'hi', groupId: null, confirmationId: null };

  it.each([
    ['chat', (a: ApiClient) => a.chat('hi')],
    ['breakdown', (a: ApiClient) => a.breakdown(ID.task, [{ title: 'a' }, { title: 'b' }])],
    ['breakdownProposal', (a: ApiClient) => a.breakdownProposal(ID.task)],
  ])('%s gives its own signal that fires after 150000 ms', async (_, call) => {
    vi.useFakeTimers();
    let signal: AbortSignal | undefined;
    const fetch: FetchFn = (_url, init) =>
      new Promise((_resolve, reject) => {
        signal = init.signal;
        signal?.addEventListener('abort', () => reject(signal?.reason));
      });
    const pending = call(new ApiClient(ORIGIN, 't', fetch)).catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(149999);
    expect(signal?.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    const error = await pending;
    expect(error).toBeInstanceOf(NetworkError);
    expect((error as Error).message).toContain('150000');
  });

  it('gives no signal to ordinary calls, leaving the bridge limits', async () => {
    const { api, calls } = client('t', json(200, chatReply));
    await api.chatConfirm(ID.task, true);
    expect(calls[0]?.init.signal).toBeUndefined();
  });

  it('clears the slow-call timer once the answer is read', async () => {
    vi.useFakeTimers();
    const { api } = client('t', json(200, chatReply));
    await api.chat('hi');
    expect(vi.getTimerCount()).toBe(0);
  });
});

it('offers the 56 operations as methods', () => {
  expect(new Set(API_OPERATIONS).size).toBe(56);
  const api = new ApiClient(ORIGIN, null, fakeFetch({ status: 204, body: '' }).fetch);
  for (const op of API_OPERATIONS) expect(typeof api[op]).toBe('function');
});
