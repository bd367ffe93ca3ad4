// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { sampleHubState } from '../../shared/hub/testHubState';
import { applyLocale, recordOf } from '../../shared/i18n';
import { RpcError } from '../../shared/rpc';
import { servedHub } from '../../surfaces/testing/servedHub';
import { CapturePage, type CaptureWindow } from './CapturePage';

const en = recordOf('en');
let container: HTMLElement;
let opened: (() => void) | null;
let hides: number;

const captureWindow: CaptureWindow = {
  onOpened: async (handler) => {
    opened = handler;
    return () => (opened = null);
  },
  hide: async () => void (hides += 1),
};

const advance = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
const input = () => container.querySelector('input')!;
const hint = () => container.querySelector('.command-hint')!.textContent;

async function type(text: string) {
  await act(() => {
    input().value = text;
    input().dispatchEvent(new Event('input', { bubbles: true }));
  });
}
async function enter() {
  await act(() => void container.querySelector('form')!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true })));
  await advance(0);
}

async function start() {
  const hub = await servedHub(sampleHubState({ locale: 'en' }));
  hub.answers.capture = () => ({ status: 'queued' });
  render(<CapturePage hub={hub.proxy} window={captureWindow} />, container);
  await advance(0);
  return hub;
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  container = document.createElement('div');
  document.body.appendChild(container);
  opened = null;
  hides = 0;
});
afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
  vi.useRealTimers();
});

describe('capture page', () => {
  it('focuses its box at start and, with the old text selected, at every opening', async () => {
    await start();
    expect(container.querySelector('form')!.className).toBe('command capture');
    expect(document.activeElement).toBe(input());
    await type('half a thought');
    input().blur();
    await act(() => opened!());
    expect(document.activeElement).toBe(input());
    expect([input().selectionStart, input().selectionEnd]).toEqual([0, 'half a thought'.length]);
  });

  it('hides at once on Escape and after a command that is no capture', async () => {
    const hub = await start();
    input().dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    expect(hides).toBe(1);
    await type('/today');
    await enter();
    expect(hub.calls).toEqual([['openMain', { view: 'today' }]]);
    expect(hides).toBe(2);
  });

  it('shows a queued capture, clears the box and hides 1.5 s later', async () => {
    const hub = await start();
    await type('call Dana');
    await enter();
    // The sign-in it was typed under goes with it (this one stored no device id).
    expect(hub.calls).toEqual([['capture', 'call Dana', expect.any(String), sampleHubState().signIn]]);
    expect(hint()).toBe(en.captureQueued);
    expect(input().value).toBe('');
    await advance(1499);
    expect(hides).toBe(0);
    await advance(1);
    expect(hides).toBe(1);
  });

  it('shows nothing typed or answered under the session before, after a sign-out', async () => {
    const hub = await servedHub(sampleHubState({ locale: 'en', paired: true, serverUrl: 'https://a.example' }));
    hub.answers.capture = () => ({ status: 'sent', reply: 'Added to Ann’s inbox' });
    render(<CapturePage hub={hub.proxy} window={captureWindow} />, container);
    await advance(0);
    await type('private note');
    await enter();
    expect(hint()).toBe('Added to Ann’s inbox');
    await type('half typed');
    await act(() => hub.set({ paired: false }));
    await advance(0);
    expect(hint()).not.toBe('Added to Ann’s inbox');
    expect(input().value).toBe('');
    await act(() => opened!());
    expect(document.activeElement).toBe(input());
  });

  it.each([
    ['opened again', async () => act(() => opened!())],
    ['typed in', async () => type('and one more')],
  ])('keeps the window when it is %s before the pending hide', async (_, interrupt) => {
    await start();
    await type('call Dana');
    await enter();
    await advance(1000);
    await interrupt();
    await advance(5000);
    expect(hides).toBe(0);
  });

  it('keeps the text and the window, and shows the failure, when the capture is refused for good', async () => {
    const hub = await start();
    hub.answers.capture = () => Promise.reject(new RpcError('error'));
    await type('x'.repeat(20));
    await enter();
    expect(hint()).toBe(en.actionFailed);
    expect(input().value).toBe('x'.repeat(20));
    await advance(5000);
    expect(hides).toBe(0);
  });

  it('stops hearing openings when it goes', async () => {
    await start();
    await act(() => render(null, container));
    expect(opened).toBeNull();
  });
});
