// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ID } from '../../shared/contract/testRecords';
import { sampleHubState, withAlert } from '../../shared/hub/testHubState';
import { applyLocale, recordOf } from '../../shared/i18n';
import type { LiveAlert } from '../../shared/live/liveState';
import { RpcError } from '../../shared/rpc';
import { servedHub } from '../../surfaces/testing/servedHub';
import { AlertPage } from './AlertPage';

const en = recordOf('en');
let container: HTMLElement;
const settle = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(0);
  });

const alert = (over: Partial<LiveAlert> = {}): LiveAlert => ({
  reminderId: ID.reminder,
  message: 'Call the bank <b>before</b> 5 & leave',
  level: 'critical',
  step: 0,
  actions: ['done', 'snooze', 'cancel'],
  ...over,
});

const buttons = () => [...container.querySelectorAll('button')];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  container = document.createElement('div');
  document.body.appendChild(container);
});
afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
  vi.useRealTimers();
});

describe('alert page', () => {
  it('built when first shown, shows the alert of the state it was handed before any delivery', async () => {
    const state = withAlert(sampleHubState({ locale: 'en' }), alert({ message: 'Leave now' }));
    const hub = await servedHub(sampleHubState({ locale: 'en' }));
    render(<AlertPage hub={hub.proxy} initialState={state} />, container);
    expect(container.querySelector('#alert-message')?.textContent).toBe('Leave now');
    expect(buttons()).toHaveLength(3);
  });

  it('renders an empty alert until there is one, then its message as received and a button per action', async () => {
    // The user's theme is not the alert's: it keeps the system's look.
    const chosen = { locale: 'en', snoozeShortMin: 20, appearance: { theme: 'dark', motion: 'reduce', mascot: true } } as const;
    const hub = await servedHub(sampleHubState(chosen));
    render(<AlertPage hub={hub.proxy} />, container);
    await settle();
    expect(container.innerHTML).toBe('<div class="alert"></div>');
    await act(() => hub.set(withAlert(sampleHubState(chosen), alert())));
    await settle();
    const root = container.querySelector('.alert')!;
    expect(root.getAttribute('role')).toBe('alertdialog');
    expect(root.getAttribute('aria-labelledby')).toBe('alert-message');
    expect(container.querySelector('#alert-message')!.textContent).toBe('Call the bank <b>before</b> 5 & leave');
    expect(buttons().map((b) => [b.textContent, b.className])).toEqual([
      [en.ack('done', 20), 'primary'],
      [en.ack('snooze', 20), ''],
      [en.ack('cancel', 20), ''],
    ]);
    expect(document.documentElement.getAttribute('dir')).toBe('ltr');
    expect(document.documentElement.hasAttribute('data-theme')).toBe(false);
  });

  it('acknowledges with the button’s action, buttons disabled meanwhile; a failure shows and the next try clears it', async () => {
    const hub = await servedHub(withAlert(sampleHubState({ locale: 'en' }), alert()));
    let refuse = true;
    let release!: () => void;
    hub.answers.ack = () =>
      new Promise<void>((resolve, reject) => {
        release = () => (refuse ? reject(new RpcError('network')) : resolve());
      });
    render(<AlertPage hub={hub.proxy} />, container);
    await settle();
    buttons()[1]!.click();
    await settle();
    expect(hub.calls).toEqual([['ack', ID.reminder, 'snooze']]);
    expect(buttons().every((b) => b.disabled)).toBe(true);
    await act(async () => release());
    await settle();
    expect(container.querySelector('.error')!.textContent).toBe(en.actionFailed);
    expect(buttons().every((b) => !b.disabled)).toBe(true);
    refuse = false;
    buttons()[0]!.click();
    await settle();
    expect(container.querySelector('.error')).toBeNull();
    await act(async () => release());
    await settle();
    expect(hub.calls.at(-1)).toEqual(['ack', ID.reminder, 'done']);
  });

  it('acknowledges once when two buttons are clicked before the first answer', async () => {
    const hub = await servedHub(withAlert(sampleHubState({ locale: 'en' }), alert()));
    let release!: () => void;
    hub.answers.ack = () => new Promise<void>((resolve) => (release = resolve));
    render(<AlertPage hub={hub.proxy} />, container);
    await settle();
    const [done, snooze] = buttons();
    done!.click();
    snooze!.click();
    await settle();
    await act(async () => release());
    await settle();
    expect(hub.calls).toEqual([['ack', ID.reminder, 'done']]);
  });

  it('starts a new reminder’s alert without the previous one’s failure', async () => {
    const hub = await servedHub(withAlert(sampleHubState(), alert()));
    hub.answers.ack = () => Promise.reject(new RpcError('error'));
    render(<AlertPage hub={hub.proxy} />, container);
    await settle();
    buttons()[0]!.click();
    await settle();
    expect(container.querySelector('.error')).not.toBeNull();
    await act(() => hub.set(withAlert(sampleHubState(), alert({ reminderId: ID.task, message: 'Leave now' }))));
    await settle();
    expect(container.querySelector('.error')).toBeNull();
    expect(container.querySelector('.message')!.textContent).toBe('Leave now');
  });
});
