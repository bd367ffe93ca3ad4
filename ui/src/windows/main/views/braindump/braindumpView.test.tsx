// @vitest-environment happy-dom
import type { ComponentChildren } from 'preact';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ApiError, NetworkError } from '../../../../shared/api';
import type { CaptureResponse, CreatedRef } from '../../../../shared/contract';
import { sampleTask } from '../../../../shared/contract/testRecords';
import type { SignInName } from '../../../../shared/hub';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { SignInContext } from '../../../../surfaces/kit';

const en = recordOf('en');
import { byText, click, type } from '../testing/dom';
import { deferred, stubbedView, submit, type Stubbed } from '../testing/stubbedView';
import { BraindumpView } from './index';

const id = (n: number) => `01HV${String(n).padStart(22, '0')}`;
const response = (created: CreatedRef[], over: Partial<CaptureResponse> = {}): CaptureResponse => ({
  captureId: id(90),
  status: 'processed',
  created,
  reply: 'Sorted it.',
  groupId: id(91),
  ...over,
});

let view: Stubbed;
beforeEach(() => applyLocale('en'));
afterEach(() => {
  view.unmount();
  applyLocale('he');
});

const ANN: SignInName = `https://server.test ${id(71)}`;
/** The view as the main window shows it: inside the sign-in it was made for. */
const signedIn = (children: ComponentChildren, seen: SignInName = ANN) => <SignInContext.Provider value={seen}>{children}</SignInContext.Provider>;

const textArea = () => view.container.querySelector<HTMLTextAreaElement>('#dump-text')!;
const form = () => view.container.querySelector<HTMLFormElement>('.dump-input form')!;
const captureKeys = () => view.calls.filter((c) => c.name === 'capture').map((c) => c.args[1]);

async function dump(text: string) {
  await type(textArea(), text);
  await submit(form());
  await view.settle();
}

describe('sending a brain dump', () => {
  it('shows what the server made, each under its category, and clears the text', async () => {
    view = stubbedView({
      capture: () => response([{ type: 'task', id: id(1), title: 'Call the bank' }, { type: 'task', id: id(2), title: 'Learn guitar' }]),
      allTasks: () => [sampleTask({ id: id(2), status: 'inbox' })],
    });
    await view.show(({ api, hub }) => <BraindumpView api={api} hub={hub} />);
    await dump('  call the bank, learn guitar someday  ');
    expect(view.calls[0]?.args[0]).toBe('call the bank, learn guitar someday');
    const groups = [...view.container.querySelectorAll('.dump-group')].map((g) => g.textContent);
    expect(groups).toEqual(['✅ TasksCall the bankLaterTo a noteRemove', '🕰️ Maybe / LaterLearn guitarMake it a taskTo a noteRemove']);
    expect(textArea().value).toBe('');
  });

  it.each([
    ['no connection', () => new NetworkError(new Error('refused'))],
    ['a server error', () => new ApiError(503, 'HTTP', 'HTTP 503')],
  ])('hands the text to the hub’s queue under its own key and its sign-in after %s', async (_case, failure) => {
    view = stubbedView({ capture: () => Promise.reject(failure()) }, { capture: () => ({ status: 'queued' }) });
    await view.show(({ api, hub }) => signedIn(<BraindumpView api={api} hub={hub} />));
    await dump('buy milk');
    expect(view.hubCalls).toEqual([{ name: 'capture', args: ['buy milk', captureKeys()[0], ANN] }]);
    expect(view.bar()).toBe(en.captureQueued);
    expect(textArea().value).toBe('');
  });

  it('hands a text whose request fails after its sign-in has ended to the hub under that sign-in', async () => {
    const answer = deferred<CaptureResponse>();
    view = stubbedView({ capture: () => answer.promise }, { capture: () => ({ status: 'queued' }) });
    let seen = ANN;
    await view.show(({ api, hub }) => signedIn(<BraindumpView api={api} hub={hub} />, seen));
    await type(textArea(), 'a private thought');
    await submit(form());
    // Signed out, and another account signed in, while the request is on its way.
    seen = `https://server.test ${id(72)}`;
    await view.show(({ api, hub }) => signedIn(<BraindumpView api={api} hub={hub} />, seen));
    answer.reject(new ApiError(503, 'HTTP', 'HTTP 503'));
    await view.settle();
    expect(view.hubCalls).toEqual([{ name: 'capture', args: ['a private thought', captureKeys()[0], ANN] }]);
  });

  it('shows the failure and keeps the text when the server refuses it, without the queue', async () => {
    view = stubbedView({ capture: () => Promise.reject(new ApiError(422, 'validation_failed', 'No')) }, { capture: () => ({ status: 'queued' }) });
    await view.show(({ api, hub }) => <BraindumpView api={api} hub={hub} />);
    await dump('buy milk');
    expect(view.hubCalls).toEqual([]);
    expect(view.bar()).toBe(en.actionFailed);
    expect(textArea().value).toBe('buy milk');
  });

  it('sends every attempt of an unchanged text under one key, and a changed text under another', async () => {
    view = stubbedView({ capture: () => Promise.reject(new NetworkError(new Error('timed out'))) }, { capture: () => Promise.reject(new Error('network')) });
    await view.show(({ api, hub }) => <BraindumpView api={api} hub={hub} />);
    await dump('buy milk');
    await submit(form());
    await view.settle();
    await dump('buy oat milk');
    const [first, second, third] = captureKeys();
    expect(first).toBe(second);
    expect(third).not.toBe(first);
    expect(view.hubCalls.map((c) => c.args[1])).toEqual([first, second, third]);
    expect(textArea().value).toBe('buy oat milk');
  });

  it('sends once for Ctrl+Enter pressed again while the first send is under way', async () => {
    const answer = deferred<CaptureResponse>();
    view = stubbedView({ capture: () => answer.promise });
    await view.show(({ api, hub }) => <BraindumpView api={api} hub={hub} />);
    await type(textArea(), 'water the plants');
    const ctrlEnter = () => textArea().dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true }));
    ctrlEnter();
    ctrlEnter();
    answer.resolve(response([]));
    await view.settle();
    expect(captureKeys()).toHaveLength(1);
    expect(view.container.querySelector('.dump-review')?.textContent).toContain('Nothing came out of it');
  });
});

describe('the review', () => {
  it('offers records that are not tasks no task moves and no removal; an event no removal', async () => {
    view = stubbedView({
      capture: () =>
        response([
          { type: 'job_application', id: id(1), title: 'Apply at Acme' },
          { type: 'event', id: id(2), title: 'Dinner' },
          { type: 'reminder', id: id(3), title: 'Pills' },
        ]),
    });
    await view.show(({ api, hub }) => <BraindumpView api={api} hub={hub} />);
    await dump('stuff');
    const actions = [...view.container.querySelectorAll('.dump-group li')].map((li) => [
      li.querySelector('.dump-title')?.textContent,
      li.querySelector('.dump-item-actions')?.textContent,
    ]);
    expect(actions).toEqual([
      ['Apply at Acme', ''],
      ['Pills', 'Remove'],
      ['Dinner', ''],
    ]);
  });

  it('moves a task, removes a reminder, and ends with undo of the whole group', async () => {
    view = stubbedView({
      capture: () => response([{ type: 'task', id: id(1), title: 'Call mum' }, { type: 'reminder', id: id(3), title: 'Pills' }]),
      allTasks: () => [],
      updateTask: () => sampleTask(),
      ack: () => ({}),
      undoGroup: () => ({ undone: true, reverted: [] }),
    });
    await view.show(({ api, hub }) => <BraindumpView api={api} hub={hub} />);
    await dump('stuff');
    await click(byText(view.container, 'button', 'Later'));
    await view.settle();
    await click(byText(view.container, 'button', 'Remove'));
    await view.settle();
    expect(view.container.querySelector('.dump-group h3')?.textContent).toBe('🕰️ Maybe / Later');
    expect(view.container.querySelectorAll('.dump-group li')).toHaveLength(1);
    await click(byText(view.container, 'button', 'Undo it all'));
    await view.settle();
    expect(view.container.querySelector('.dump-review')).toBeNull();
    expect(view.calls.map((c) => c.name)).toEqual(['capture', 'allTasks', 'updateTask', 'ack', 'undoGroup']);
  });
});
