import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ID, sampleNowNext } from '../../shared/contract/testRecords';
import type { HubMethods, HubState } from '../../shared/hub';
import { createHubEndpoint, serveHub, subscribeHubState, type AnyHubMethods } from '../../shared/rpc';
import { FakeEventBus } from '../../shared/rpc/testing/fakeEventBus';
import { HubService } from './hubService';
import { remoteSurface } from './remoteSurface';
import { fakePlatform, ok } from './testing/fakePlatform';

const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
});
afterEach(() => {
  vi.useRealTimers();
});

/** An unpaired hub served on a fake bus, and a window that calls it by any name. */
async function served() {
  const fake = fakePlatform({ token: null });
  const hub = new HubService(fake.platform);
  const bus = new FakeEventBus();
  await serveHub(hub, remoteSurface(hub), bus.window('hub'));
  const window = createHubEndpoint({ transport: bus.window('main') }).hubClient<AnyHubMethods>();
  const call = async (method: string, args: unknown[]) => {
    const outcome = window[method]!(...args).then(
      (result) => ({ ok: true, result }),
      (e: { code?: string }) => ({ ok: false, code: e.code }),
    );
    await settle();
    return outcome;
  };
  return { ...fake, hub, call };
}

const longText = 'x'.repeat(10001);
/** 9,998 characters between blank lines: within the rule once trimmed. */
const paddedText = `\n\n${'x'.repeat(9998)}\n\n`;

describe('remote surface', () => {
  it.each(['init', 'stop', 'set', 'subscribe', 'snapshot', 'apply', 'onEvent', 'quiet', 'setClickThrough', 'flushQueue', 'constructor', '__proto__', 'toString'])(
    'answers "error" to %s, which other windows may not call',
    async (name) => {
      const { call, hub, platform } = await served();
      const before = hub.snapshot();
      await expect(call(name, [])).resolves.toEqual({ ok: false, code: 'error' });
      expect(hub.snapshot()).toBe(before);
      expect(platform.tokenGet).not.toHaveBeenCalled();
    },
  );

  it.each<[string, unknown[]]>([
    ['setLocale', ['fr']],
    ['setLocale', []],
    ['setOpacity', ['0.5']],
    ['setOpacity', [null]],
    ['setWidgets', [[]]],
    ['setAppearance', ['dark']],
    ['openMain', [{ view: 'calendar' }]],
    ['setBreakdownRequest', [{ taskId: 'not-an-id', title: 'Report' }]],
    ['nowAction', [{ action: 'explode' }]],
    ['nowAction', [{ action: 'done', extra: true }]],
    ['endFocus', [ID.session, 'finished']],
    ['endFocus', ['abc', 'done']],
    ['ack', [ID.reminder, 'ignore']],
    ['getState', ['extra']],
    ['paired', [true]],
  ])('answers "error" to %s with %j and changes nothing', async (method, args) => {
    const { call, hub, kv, platform } = await served();
    const before = hub.snapshot();
    const stored = new Map(kv.data);
    await expect(call(method, args)).resolves.toEqual({ ok: false, code: 'error' });
    expect(hub.snapshot()).toBe(before);
    expect(kv.data).toEqual(stored);
    expect(platform.syncWidgets).not.toHaveBeenCalled();
    expect(platform.openMain).not.toHaveBeenCalled();
  });

  it.each<[string, unknown[]]>([
    ['an empty text', ['']],
    ['a blank text', [' \n ']],
    ['a text over 10000 characters', [longText]],
    ['no text', []],
    ['a number', [42]],
    ['an object', [{ text: 'milk' }]],
    ['a key with a line break', ['milk', 'abc\r\nX-Evil: 1']],
    ['a key too short', ['milk', 'k']],
    ['a key that is no text', ['milk', 12345678]],
  ])('never queues a capture with %s', async (_case, args) => {
    const { call, hub, kv } = await served();
    await expect(call('capture', args)).resolves.toEqual({ ok: false, code: 'error' });
    expect(kv.get('captureQueue')).toBeNull();
    expect(hub.snapshot().queued).toBe(0);
  });

  it.each<[string, unknown[], Partial<HubState>]>([
    ['setLocale', ['en'], { locale: 'en' }],
    ['setOpacity', [0.5], { opacity: 0.5 }],
    ['openMain', [{ view: 'coach', ask: 'What now?' }], { mainRequest: { view: 'coach', ask: 'What now?', seq: 1 } }],
    ['setBreakdownRequest', [{ taskId: ID.task, title: 'Report' }], { breakdownRequest: { taskId: ID.task, title: 'Report' } }],
    ['setBreakdownRequest', [null], { breakdownRequest: null }],
    ['capture', ['milk', null], { queued: 1 }],
    ['capture', [paddedText], { queued: 1 }],
    ['capture', [` ${'x'.repeat(10000)} `], { queued: 1 }],
    ['openMain', [{ view: 'coach', ask: 'q'.repeat(5000) }], { mainRequest: { view: 'coach', ask: 'q'.repeat(5000), seq: 1 } }],
    ['openMain', [{ view: 'home', from: 'a newer window' }], { mainRequest: { view: 'home', seq: 1 } }],
    ['setBreakdownRequest', [{ taskId: ID.task, title: 't'.repeat(400) }], { breakdownRequest: { taskId: ID.task, title: 't'.repeat(400) } }],
    ['setAppearance', [{ theme: 'dark', font: 'big' }], { appearance: { theme: 'dark', motion: 'system', mascot: true } }],
    ['capture', ['milk', '6f1c1c3e-7d1a-4d8e-9f70-0c1d2e3f4a5b'], { queued: 1 }],
  ])('serves %s with %j', async (method, args, fields) => {
    const { call, hub } = await served();
    await expect(call(method, args)).resolves.toMatchObject({ ok: true });
    expect(hub.snapshot()).toMatchObject(fields);
  });

  it.each<[string, unknown]>([
    ['an unknown kind, ignored', { clock: { enabled: true }, today: { enabled: true } }],
    ['an invalid field, reset to its default', { today: { enabled: true, size: 'huge', layer: 7 } }],
    ['an unknown field, dropped', { today: { enabled: true, colour: 'red' } }],
    ['an entry that is no object, changing nothing', { today: { enabled: true }, focus: 'on' }],
  ])('serves setWidgets with %s', async (_case, partial) => {
    const { call, hub, kv, platform } = await served();
    const before = hub.snapshot().widgets;
    await expect(call('setWidgets', [partial])).resolves.toMatchObject({ ok: true });
    const expected = { ...before, today: { enabled: true, size: 'medium', layer: 'desktop' } };
    expect(hub.snapshot().widgets).toEqual(expected);
    expect(JSON.parse(kv.get('widgets') ?? '{}')).toEqual(expected);
    expect(platform.syncWidgets).toHaveBeenLastCalledWith(expected);
  });

  it('answers getState with the whole state and "error" for an unpaired server action', async () => {
    const { call, hub } = await served();
    await expect(call('getState', [])).resolves.toEqual({ ok: true, result: JSON.parse(JSON.stringify(hub.snapshot())) });
    await expect(call('nowAction', [{ action: 'done' }])).resolves.toEqual({ ok: false, code: 'error' });
  });
});

describe('a now/next action asked by another window', () => {
  it('resolves once that window holds the snapshot the server answered', async () => {
    const fake = fakePlatform();
    fake.rest.always('POST /now/actions', ok(sampleNowNext({ reason: 'moved on' })));
    const hub = new HubService(fake.platform);
    await hub.init();
    const bus = new FakeEventBus();
    await serveHub(hub, remoteSurface(hub), bus.window('hub'));
    const window = createHubEndpoint({ transport: bus.window('main') }).hubClient<HubMethods>();
    let seen: HubState | null = null;
    await subscribeHubState<HubState>(window, (state) => (seen = state));
    await settle();
    const held = window.nowAction({ action: 'done' }).then(() => seen?.live.nowNext?.reason);
    await settle();
    await expect(held).resolves.toBe('moved on');
  });
});
