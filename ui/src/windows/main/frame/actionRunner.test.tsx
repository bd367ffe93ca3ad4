// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiClient } from '../../../shared/api';
import type { FetchFn } from '../../../shared/api';
import { sampleNowNext, sampleReminder, sampleTask } from '../../../shared/contract/testRecords';
import type { Hub } from '../../../shared/hub';
import { applyLocale, recordOf } from '../../../shared/i18n';
import { ReloadWatch, ReloadWatchContext, useLoader } from '../../../surfaces/kit';
import { useState } from 'preact/hooks';
import { ActionRunnerProvider, useActionRunner, type ActionRunner } from './actionRunner';

const en = recordOf('en');

const answers: [string, unknown][] = [
  ['/tasks', sampleTask()],
  ['/reminders', sampleReminder()],
  ['/now/actions', sampleNowNext()],
];

/** A server that answers every call from a table of paths, and fails the ones listed. */
function fakeServer(failing: string[] = []) {
  const calls: string[] = [];
  const fetch: FetchFn = async (url, init) => {
    const path = url.replace('http://srv.test/api/v1', '');
    calls.push(`${init.method} ${path}`);
    if (failing.includes(path)) return { status: 500, text: async () => '' };
    const body = path === '/undo' ? { undone: true, reverted: [] } : answers.find(([prefix]) => path.startsWith(prefix))?.[1];
    return { status: 200, text: async () => JSON.stringify(body) };
  };
  return { fetch, calls };
}

let container: HTMLElement;
let runner: ActionRunner;
let changes: number;

function Grab() {
  runner = useActionRunner();
  return null;
}

/** A hub that takes every now/next action. */
const hub = { nowAction: async () => undefined } as unknown as Hub;

function mount(api: ApiClient | null) {
  render(
    <ActionRunnerProvider api={api} hub={hub} snoozeShortMin={20} onChanged={() => (changes += 1)}>
      <Grab />
    </ActionRunnerProvider>,
    container,
  );
}

const bar = () => container.querySelector<HTMLElement>('.undo-bar')!;
const barText = () => (bar().hidden ? '' : bar().textContent);
const advance = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
const run = async (action: Parameters<ActionRunner['runAction']>[0]) => {
  let result = false;
  await act(async () => {
    result = await runner.runAction(action);
  });
  return result;
};

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  applyLocale('en');
  container = document.createElement('div');
  document.body.appendChild(container);
  changes = 0;
});

afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
  vi.useRealTimers();
});

describe('runAction', () => {
  it('offers undo for 6 s after a change the server can undo, and reloads', async () => {
    const server = fakeServer();
    mount(new ApiClient('http://srv.test', 't', server.fetch));
    expect(await run((api) => api.updateTask('01HV0000000000000000000002', { status: 'done' }))).toBe(true);
    expect(barText()).toBe(`${en.undoQuestion}${en.undo}`);
    expect(changes).toBe(1);
    await advance(5999);
    expect(barText()).not.toBe('');
    await advance(1);
    expect(barText()).toBe('');
  });

  it('offers undo after a change made through the hub as after one made directly', async () => {
    mount(new ApiClient('http://srv.test', 't', fakeServer().fetch));
    expect(await run((_api, through) => through.nowAction({ action: 'done' }))).toBe(true);
    expect(barText()).toBe(`${en.undoQuestion}${en.undo}`);
    expect(changes).toBe(1);
  });

  it.each([
    ['an acknowledgement', (api: ApiClient) => api.ack('01HV0000000000000000000003', { action: 'done' })],
    ['a focus start from now/next', (api: ApiClient) => api.nowAction({ action: 'start_focus' })],
    ['a focus start through the hub', (_api: ApiClient, through: Hub) => through.nowAction({ action: 'start_focus' })],
  ])('offers no undo after %s, and takes back an earlier offer', async (_case, action) => {
    const server = fakeServer();
    mount(new ApiClient('http://srv.test', 't', server.fetch));
    await run((api) => api.createTask({ title: 'x' }));
    expect(barText()).toContain(en.undo);
    expect(await run(action)).toBe(true);
    expect(barText()).toBe('');
    expect(changes).toBe(2);
  });

  it('shows the failure notice for 2.5 s and reloads nothing', async () => {
    const server = fakeServer(['/tasks']);
    mount(new ApiClient('http://srv.test', 't', server.fetch));
    expect(await run((api) => api.createTask({ title: 'x' }))).toBe(false);
    expect(barText()).toBe(en.actionFailed);
    expect(changes).toBe(0);
    await advance(2500);
    expect(barText()).toBe('');
  });

  it('resolves false without a client and shows nothing', async () => {
    mount(null);
    const action = vi.fn(async () => undefined);
    expect(await run(action)).toBe(false);
    expect(action).not.toHaveBeenCalled();
    expect(barText()).toBe('');
  });

  it('lets the later of two offers last 6 s from its own success', async () => {
    mount(new ApiClient('http://srv.test', 't', fakeServer().fetch));
    await run((api) => api.createTask({ title: 'a' }));
    await advance(1000);
    await run((api) => api.createTask({ title: 'b' }));
    await advance(5500);
    expect(barText()).toContain(en.undo);
    await advance(500);
    expect(barText()).toBe('');
  });
});

describe('the undo button', () => {
  it.each([
    ['succeeds', [], en.undone, 2],
    ['fails', ['/undo'], en.actionFailed, 1],
  ])('when the undo %s, shows its notice', async (_case, failing, text, expectedChanges) => {
    const server = fakeServer(failing);
    mount(new ApiClient('http://srv.test', 't', server.fetch));
    await run((api) => api.createTask({ title: 'x' }));
    await act(async () => {
      container.querySelector<HTMLButtonElement>('.undo-bar button')!.click();
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(server.calls.at(-1)).toBe('POST /undo');
    expect(barText()).toBe(text);
    expect(changes).toBe(expectedChanges);
  });
});

describe('an action under a reload watch', () => {
  /** The runner over a list that reloads on every change, as the shell's views do. */
  function mountWatched(api: ApiClient) {
    const watch = new ReloadWatch();
    const listLoads: Array<() => void> = [];
    const loadList = () => new Promise<string>((resolve) => listLoads.push(() => resolve(`list ${listLoads.length}`)));
    function List({ reloadKey }: { reloadKey: number }) {
      const list = useLoader(api, loadList, reloadKey);
      return <p class="list">{list.data}</p>;
    }
    function Frame() {
      const [reloadKey, setReloadKey] = useState(0);
      return (
        <ReloadWatchContext.Provider value={watch}>
          <ActionRunnerProvider api={api} hub={hub} snoozeShortMin={15} onChanged={() => setReloadKey((n) => n + 1)}>
            <Grab />
            <List reloadKey={reloadKey} />
          </ActionRunnerProvider>
        </ReloadWatchContext.Provider>
      );
    }
    render(<Frame />, container);
    return { listLoads };
  }
  // Outside act, so that renders come as they do in the page: each before the next task.
  const tick = (ms: number) => vi.advanceTimersByTimeAsync(ms);
  const answerList = async (loads: Array<() => void>) => {
    loads.at(-1)!();
    await tick(50);
  };

  it('ends when the reload it caused is on screen, not when the server answers', async () => {
    const { listLoads } = mountWatched(new ApiClient('http://srv.test', 't', fakeServer().fetch));
    await tick(50);
    await answerList(listLoads);
    let ended = false;
    void runner.runAction((api) => api.createTask({ title: 'x' })).then(() => (ended = true));
    await tick(50);
    expect([listLoads.length, ended]).toEqual([2, false]);
    await answerList(listLoads);
    expect(ended).toBe(true);
    expect(container.querySelector('.list')?.textContent).toBe('list 2');
  });

  it('takes one undo for a double click on the offer while the first is on its way', async () => {
    const server = fakeServer();
    let undos = 0;
    let answerUndo: () => void = () => undefined;
    // The undo is counted when it is sent and answered when the test says.
    const fetch: FetchFn = (url, init) => {
      if (!url.endsWith('/undo')) return server.fetch(url, init);
      undos += 1;
      return new Promise((resolve) => (answerUndo = () => resolve(server.fetch(url, init))));
    };
    const { listLoads } = mountWatched(new ApiClient('http://srv.test', 't', fetch));
    await tick(50);
    await answerList(listLoads);
    void runner.runAction((api) => api.createTask({ title: 'x' }));
    await tick(50);
    await answerList(listLoads);
    const undoButton = () => container.querySelector<HTMLButtonElement>('.undo-bar button')!;
    undoButton().click();
    await tick(0);
    undoButton().click();
    expect(undoButton().disabled).toBe(true);
    answerUndo();
    await tick(50);
    // Answered, but its reload is not yet shown: the offer still takes no click.
    expect([listLoads.length, undoButton().disabled]).toEqual([3, true]);
    undoButton().click();
    await answerList(listLoads);
    expect(undos).toBe(1);
    expect(barText()).toBe(en.undone);
  });
});
