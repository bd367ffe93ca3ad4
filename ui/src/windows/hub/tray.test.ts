import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { sampleNowItem, sampleNowNext } from '../../shared/contract/testRecords';
import type { HubState } from '../../shared/hub';
import { sampleHubState, TEST_START } from '../../shared/hub/testHubState';
import { applyLocale, recordOf } from '../../shared/i18n';
import { initialLiveState } from '../../shared/live/liveState';
import { formatTime } from '../../shared/time';
import { createTray, type TrayHub } from './tray';
import type { TrayHost } from './trayHost';

const NOW = TEST_START;
const he = recordOf('he');
const en = recordOf('en');

const withNow = (title: string) => ({ live: { ...initialLiveState(NOW, null), nowNext: sampleNowNext({ now: sampleNowItem({ title }) }) } });

/** The tray service as a record of requests; item rids are 1 to 6 in the menu's order, the tray 10. */
function fakeTrayHost() {
  const calls: unknown[][] = [];
  let nextRid = 1;
  let click: (id: string) => void = () => undefined;
  const host: TrayHost = {
    removeTray: async (id) => void calls.push(['removeTray', id]),
    newItem: async (kind, options = {}) => {
      calls.push(['newItem', kind, options]);
      return nextRid++;
    },
    newMenu: async (items) => {
      calls.push(['newMenu', items]);
      return 9;
    },
    defaultWindowIcon: async () => 42,
    newTray: async (options) => {
      calls.push(['newTray', options]);
      return { rid: 10, id: options.id };
    },
    setText: async (rid, text) => void calls.push(['setText', rid, text]),
    setChecked: async (rid, checked) => void calls.push(['setChecked', rid, checked]),
    setTooltip: async (rid, tooltip) => void calls.push(['setTooltip', rid, tooltip]),
    onMenuClick: (handler) => {
      click = handler;
      return () => undefined;
    },
  };
  return { host, calls, click: (id: string) => click(id) };
}

const ITEM = { open: 1, capture: 2, clickThrough: 3, quiet: 4, quit: 6 };

class FakeHub implements TrayHub {
  state = sampleHubState();
  failClickThrough = false;
  calls: unknown[][] = [];
  listener: (state: HubState) => void = () => undefined;
  snapshot() {
    return this.state;
  }
  set(fields: Partial<HubState>) {
    this.state = { ...this.state, ...fields };
    this.listener(this.state);
  }
  async setClickThrough(on: boolean) {
    this.calls.push(['setClickThrough', on]);
    if (this.failClickThrough) throw new Error('window refused');
    this.set({ clickThrough: on });
  }
  async quiet(minutes: number) {
    this.calls.push(['quiet', minutes]);
    throw new Error('not paired');
  }
}

let hub: FakeHub;
let tray: ReturnType<typeof fakeTrayHost>;
const deps = () => ({ host: tray.host, openWindow: vi.fn(async () => null), quitApp: vi.fn(async () => null), now: () => Date.now() });

async function start(d = deps()) {
  const update = await createTray(hub, d);
  hub.listener = update;
  update(hub.snapshot());
  return { update, deps: d, after: tray.calls.length };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'], now: NOW });
  hub = new FakeHub();
  tray = fakeTrayHost();
});
afterEach(() => {
  applyLocale('he');
  vi.useRealTimers();
});

describe('tray creation', () => {
  it('replaces an earlier tray and builds the menu in order, the check mark as the hub has it', async () => {
    hub.state = sampleHubState({ clickThrough: true });
    await createTray(hub, deps());
    expect(tray.calls).toEqual([
      ['removeTray', 'vantic-tray'],
      ['newItem', 'item', { id: 'open', text: he.trayOpen }],
      ['newItem', 'item', { id: 'capture', text: he.trayCapture }],
      ['newItem', 'check', { id: 'click-through', text: he.trayClickThrough, checked: true }],
      ['newItem', 'item', { id: 'quiet', text: he.trayQuiet }],
      ['newItem', 'separator', {}],
      ['newItem', 'item', { id: 'quit', text: he.trayQuit }],
      ['newMenu', [1, 2, 3, 4, 5, 6]],
      ['newTray', { id: 'vantic-tray', menu: 9, tooltip: he.trayTooltip(), icon: 42 }],
    ]);
  });
});

describe('tray updater', () => {
  it('asks for nothing but what differs from what the tray shows', async () => {
    const { update, after } = await start();
    // The first run sets only the tooltip, which starts out empty.
    expect(tray.calls.slice(after - 1)).toEqual([['setTooltip', 10, he.trayTooltip()]]);
    const mark = tray.calls.length;
    update(hub.snapshot());
    update(sampleHubState({ queued: 3, opacity: 0.5 }));
    expect(tray.calls.slice(mark)).toEqual([]);

    update(sampleHubState(withNow('Call the bank <b>&</b>')));
    update(sampleHubState({ ...withNow('Call the bank <b>&</b>'), clickThrough: true }));
    update(sampleHubState({ ...withNow('Call the bank <b>&</b>'), clickThrough: true, quietUntil: '2024-03-01T11:00:00.000Z' }));
    expect(tray.calls.slice(mark)).toEqual([
      ['setTooltip', 10, he.trayTooltip('Call the bank <b>&</b>')],
      ['setChecked', ITEM.clickThrough, true],
      ['setText', ITEM.quiet, he.trayQuietOn(formatTime('2024-03-01T11:00:00.000Z'))],
    ]);
  });

  it('re-words all five items and the tooltip when the language changes', async () => {
    const { update } = await start();
    const shown = { ...withNow('Call the bank'), quietUntil: '2024-03-01T11:00:00.000Z' };
    update(sampleHubState(shown));
    const mark = tray.calls.length;
    applyLocale('en');
    update(sampleHubState({ ...shown, locale: 'en' }));
    expect(tray.calls.slice(mark)).toEqual([
      ['setText', ITEM.open, en.trayOpen],
      ['setText', ITEM.capture, en.trayCapture],
      ['setText', ITEM.clickThrough, en.trayClickThrough],
      ['setText', ITEM.quit, en.trayQuit],
      ['setTooltip', 10, en.trayTooltip('Call the bank')],
      ['setText', ITEM.quiet, en.trayQuietOn(formatTime('2024-03-01T11:00:00.000Z'))],
    ]);
  });

  it('reads a quiet time already over as none, and goes back by itself when it ends', async () => {
    const { update } = await start();
    const mark = tray.calls.length;
    update(sampleHubState({ quietUntil: '2024-03-01T09:00:00.000Z' }));
    expect(tray.calls.slice(mark)).toEqual([]);
    hub.state = sampleHubState({ quietUntil: '2024-03-01T10:30:00.000Z' });
    update(hub.state);
    expect(tray.calls.at(-1)).toEqual(['setText', ITEM.quiet, he.trayQuietOn(formatTime('2024-03-01T10:30:00.000Z'))]);
    await vi.advanceTimersByTimeAsync(30 * 60000 + 1);
    expect(tray.calls.at(-1)).toEqual(['setText', ITEM.quiet, he.trayQuiet]);
  });
});

describe('tray menu', () => {
  it.each([
    ['open', ['openWindow', 'main']],
    ['capture', ['openWindow', 'capture']],
    ['quit', ['quitApp']],
  ])('%s acts', async (id, expected) => {
    const { deps: d } = await start();
    tray.click(id);
    const [name, ...args] = expected as [keyof typeof d, ...unknown[]];
    expect(d[name]).toHaveBeenCalledWith(...args);
  });

  it('asks for an hour of quiet time and ignores its failure', async () => {
    await start();
    const mark = tray.calls.length;
    tray.click('quiet');
    await vi.advanceTimersByTimeAsync(0);
    expect(hub.calls).toEqual([['quiet', 60]]);
    expect(tray.calls.slice(mark)).toEqual([]);
  });

  it('turns click-through on, the check mark left as the click set it', async () => {
    await start();
    const mark = tray.calls.length;
    tray.click('click-through');
    await vi.advanceTimersByTimeAsync(0);
    expect(hub.calls).toEqual([['setClickThrough', true]]);
    expect(hub.state.clickThrough).toBe(true);
    expect(tray.calls.slice(mark)).toEqual([]);
  });

  it('puts the check mark back to the hub’s flag when the change fails', async () => {
    await start();
    hub.failClickThrough = true;
    const mark = tray.calls.length;
    tray.click('click-through');
    await vi.advanceTimersByTimeAsync(0);
    expect(hub.calls).toEqual([['setClickThrough', true]]);
    expect(tray.calls.slice(mark)).toEqual([['setChecked', ITEM.clickThrough, false]]);
  });
});
