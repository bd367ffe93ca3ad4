// @vitest-environment happy-dom
// A busy control comes back: after views switched faster than the engine paints, and when the
// list it waits for never answers.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../../shared/api';
import { sampleTask } from '../../../shared/contract/testRecords';
import type { Hub } from '../../../shared/hub';
import { sampleHubState } from '../../../shared/hub/testHubState';
import { applyLocale, recordOf } from '../../../shared/i18n';
import { shownWaitMaxMs } from '../../../surfaces/kit';
import { InboxView } from '../views/inbox';
import { stubbedView } from '../views/testing/stubbedView';
import { byText } from '../views/testing/dom';
import { MainRequestLedger } from './mainRequests';
import { Shell } from './shell';

const en = recordOf('en');
const inboxTask = sampleTask({ status: 'inbox', title: 'Call the bank' });

/** Lists answer at once; a change answers; anything else fails, which also settles a load. */
const answers: Record<string, (...args: unknown[]) => unknown> = {
  allTasks: (status) => (status === 'inbox' ? [inboxTask] : []),
  agenda: () => ({ items: [] }),
  reminders: () => ({ items: [] }),
  updateTask: () => inboxTask,
};
const api = new Proxy({} as ApiClient, {
  get: (_target, name) =>
    typeof name !== 'string' || name === 'then'
      ? undefined
      : async (...args: unknown[]) => {
          const answer = answers[name];
          if (!answer) throw new Error(`no ${name} here`);
          return answer(...args);
        },
});
const hub = new Proxy({} as Hub, { get: (_target, name) => (name === 'then' ? undefined : async () => undefined) });

let container: HTMLElement;
beforeEach(() => {
  applyLocale('en');
  localStorage.clear();
  container = document.createElement('div');
  document.body.appendChild(container);
});
afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
});

const press = (digit: number) =>
  window.dispatchEvent(new KeyboardEvent('keydown', { key: String(digit), code: `Digit${digit}`, ctrlKey: true, bubbles: true, cancelable: true }));
/** Lets timers, answers and the engine's after-paint effects run until `done` holds or time runs out. */
async function until(done: () => boolean, ms = 3000): Promise<boolean> {
  for (const end = Date.now() + ms; !done() && Date.now() < end; ) {
    await act(() => new Promise<void>((resolve) => setTimeout(resolve, 10)));
  }
  return done();
}

describe('two view switches within one frame', () => {
  it.each([
    ['today', 2],
    ['tasks', 4],
    ['notes', 7],
  ])('leave no wait behind for the %s view shown in between', async (_view, between) => {
    const state = sampleHubState({ locale: 'en', serverUrl: 'http://srv.test' });
    act(() => render(<Shell hub={hub} state={state} api={api} requests={new MainRequestLedger()} brand={null} />, container));
    await until(() => false, 50);
    // Each switch renders at once; the engine runs the effects of neither before the next.
    press(between);
    await Promise.resolve();
    press(6);
    await until(() => container.querySelector('.rows .row') !== null);
    const toTask = byText<HTMLButtonElement>(container, '.rows button', en.toTask);
    await act(() => toTask.click());
    expect(toTask.disabled).toBe(true);
    expect(await until(() => !toTask.disabled)).toBe(true);
  });
});

describe('a change whose list never comes back', () => {
  it('gives the row’s buttons back after the longest wait for the screen', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      let loads = 0;
      const view = stubbedView(
        {
          // The list answers once; the reload after the change hangs.
          allTasks: () => (++loads === 1 ? [inboxTask] : new Promise(() => undefined)),
          updateTask: () => inboxTask,
        },
        {},
        // A task turn on the fake clock: a timer of no delay is due a millisecond later there.
        () => vi.advanceTimersByTimeAsync(1),
      );
      await view.show(({ api, reloadKey }) => <InboxView api={api} reloadKey={reloadKey} />);
      const toTask = byText<HTMLButtonElement>(view.container, '.rows button', en.toTask);
      await act(() => toTask.click());
      await act(async () => void (await vi.advanceTimersByTimeAsync(shownWaitMaxMs - 1)));
      expect([loads, toTask.disabled]).toEqual([2, true]);
      // The limit, then a few task turns for the checks of the waits on it.
      await act(async () => void (await vi.advanceTimersByTimeAsync(10)));
      expect(toTask.disabled).toBe(false);
      view.unmount();
    } finally {
      vi.useRealTimers();
    }
  });
});
