// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Size } from '../../shared/bridge/windowHost';
import type { Hub } from '../../shared/hub';
import { applyLocale } from '../../shared/i18n';
import type { WidgetKind } from '../../shared/widgets';
import type { ClientSource } from '../../surfaces/kit';
import { servedHub } from '../../surfaces/testing/servedHub';
import { hubState, NOW, snapshot } from './testing';
import { CardWidgets } from './cardWidgetPage';
import { WidgetPage, type PageWindow } from './WidgetPage';

let root: HTMLElement;
let served: Awaited<ReturnType<typeof servedHub>>;
let proxy: Hub;
let pageWindow: PageWindow & { scaled: Array<[number, Size]>; saving: number; opacities: number[] };
// Long enough for Preact's after-paint flush of effects queued outside act (state broadcasts).
const settle = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(40);
  });
const noClient: ClientSource = { readToken: async () => null, readServerUrl: () => null, fetch: async () => ({ status: 500, text: async () => '' }) };

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  vi.setSystemTime(NOW);
  root = document.createElement('div');
  document.body.appendChild(root);
  served = await servedHub(hubState());
  proxy = served.proxy;
  const scaled: Array<[number, Size]> = [];
  const opacities: number[] = [];
  pageWindow = {
    scaled,
    saving: 0,
    opacities,
    persistPositionOnMove: async () => {
      pageWindow.saving += 1;
      return () => void (pageWindow.saving -= 1);
    },
    scaleWindow: async (factor, base) => void scaled.push([factor, base]),
    installDragRegions: () => () => undefined,
    setOpacity: async (value) => void opacities.push(value),
  };
});

afterEach(async () => {
  await act(() => render(null, root));
  // Preact's after-paint flush waits on a timer: let it run before the fake timers go.
  await settle();
  root.remove();
  applyLocale('he');
  vi.useRealTimers();
});

const open = async (kind: WidgetKind) => {
  await act(() => render(<WidgetPage kind={kind} hub={proxy} cards={CardWidgets} window={pageWindow} clientSource={noClient} />, root));
};

/** Types a text into the capture widget's field and sends it. */
async function captureInWidget(text: string) {
  const input = root.querySelector<HTMLInputElement>('.wcapture input')!;
  await act(() => {
    input.value = text;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await act(() => root.querySelector<HTMLFormElement>('.wcapture')!.requestSubmit());
  await settle();
}

describe('the widget page', () => {
  it('shows nothing before the first hub state, then the widget in the hub’s language', async () => {
    served.set(hubState({ locale: 'he' }));
    await open('today');
    expect(root.innerHTML).toBe('');
    await settle();
    expect(root.querySelector('.wframe-title')!.textContent).toBe('🗓️ היום');
    expect(document.documentElement.dir).toBe('rtl');
    expect(document.title).toBe('היום');
  });

  it('re-titles the page and makes the widget anew when the language changes', async () => {
    served.set(hubState({ locale: 'he' }));
    await open('focus');
    await settle();
    const frame = root.querySelector('.wframe');
    await act(() => served.set({ locale: 'en' }));
    await settle();
    expect(document.title).toBe('Focus');
    expect(document.documentElement.lang).toBe('en');
    expect(root.querySelector('.wframe')).not.toBe(frame);
  });

  it.each([
    ['a sign-out', { paired: false, signIn: null }],
    ['a new sign-in at the same server', { paired: true, signIn: 'https://server.test DEVICE-B' }],
  ] as const)('shows nothing of the earlier session after %s', async (_case, fields) => {
    const source: ClientSource = noClient;
    served.set(hubState({ paired: true, signIn: 'https://server.test DEVICE-A' }));
    served.answers.capture = async () => ({ status: 'sent', reply: 'Noted in Ann’s inbox' });
    await act(() => render(<WidgetPage kind="capture" hub={proxy} cards={CardWidgets} window={pageWindow} clientSource={source} />, root));
    await settle();
    await captureInWidget('private note');
    expect(root.textContent).toContain('Noted in Ann’s inbox');
    await act(() => served.set(fields));
    await settle();
    expect(root.textContent).not.toContain('Noted in Ann’s inbox');
  });

  it('hands a capture to the hub with the hub’s name of the sign-in it was typed under', async () => {
    const source: ClientSource = noClient;
    served.set(hubState({ paired: true, serverUrl: 'https://server.test', signIn: 'https://server.test DEVICE-A' }));
    served.answers.capture = async () => ({ status: 'queued' });
    await act(() => render(<WidgetPage kind="capture" hub={proxy} cards={CardWidgets} window={pageWindow} clientSource={source} />, root));
    await settle();
    await captureInWidget('private note');
    expect(served.calls.filter(([name]) => name === 'capture')).toEqual([
      ['capture', 'private note', expect.any(String), 'https://server.test DEVICE-A'],
    ]);
  });

  it('keeps a capture being typed through a language change, and not into a new sign-in', async () => {
    const source: ClientSource = noClient;
    served.set(hubState({ paired: true, signIn: 'https://server.test DEVICE-A' }));
    await act(() => render(<WidgetPage kind="capture" hub={proxy} cards={CardWidgets} window={pageWindow} clientSource={source} />, root));
    await settle();
    const input = () => root.querySelector<HTMLInputElement>('.wcapture input')!;
    await act(() => {
      input().value = 'call the dentist';
      input().dispatchEvent(new Event('input', { bubbles: true }));
    });
    await act(() => served.set({ locale: 'he' }));
    await settle();
    expect(input().value).toBe('call the dentist');
    await act(() => served.set({ locale: 'en', signIn: 'https://server.test DEVICE-B' }));
    await settle();
    expect(input().value).toBe('');
  });

  it('saves the window position while shown, and stops when it goes', async () => {
    await open('capture');
    await settle();
    expect(pageWindow.saving).toBe(1);
    await act(() => render(null, root));
    expect(pageWindow.saving).toBe(0);
  });

  it.each([
    ['today', 'today'],
    ['capture', 'braindump'],
    ['checkin', 'home'],
  ] as const)('the %s frame opens the view %s, and its menu the settings', async (kind, view) => {
    await open(kind);
    await settle();
    await act(() => root.querySelector<HTMLButtonElement>('.wframe-title')!.click());
    await act(() => root.querySelector<HTMLButtonElement>('.wframe-menu')!.click());
    await settle();
    expect(served.calls).toEqual([
      ['openMain', { view }],
      ['openMain', { view: 'settings' }],
    ]);
  });

  it.each(['nownext', 'today'] as const)('gives the %s window the hub’s opacity once there is a state, and again at each change of it', async (kind) => {
    served.set(hubState({ opacity: 0.6 }));
    await open(kind);
    expect(pageWindow.opacities).toEqual([]);
    await settle();
    await act(() => served.set({ queued: 2 }));
    await settle();
    await act(() => served.set({ opacity: 0.4 }));
    await settle();
    expect(pageWindow.opacities).toEqual([0.6, 0.4]);
    // The page itself paints opaque: no element of it carries the opacity.
    expect(root.querySelector('[style*="opacity"]')).toBeNull();
  });

  it('grows the bar to 1.5 times its size while important and gives the size back after', async () => {
    const important = hubState(
      { widgets: { ...hubState().widgets, nownext: { enabled: true, size: 'expanded', layer: 'top' } } },
      { nowNext: snapshot({ mode: 'important', openReminder: { id: '01HV0000000000000000000REM', level: 'important', step: 0, message: 'Pay rent' } }) },
    );
    served.set(important);
    await open('nownext');
    await settle();
    expect(root.querySelector('.widget')!.className).toBe('widget mode-important size-expanded');
    await act(() => served.set({ queued: 1 }));
    await settle();
    await act(() => served.set({ live: hubState().live }));
    await settle();
    expect(pageWindow.scaled).toEqual([
      [1.5, { width: 380, height: 150 }],
      [1, { width: 380, height: 150 }],
    ]);
  });

  it('ticks its clock every second', async () => {
    served.set(hubState({}, { nowNext: snapshot({ now: { kind: 'event', id: '01HV0000000000000000000EVT', title: 'Call', startsAt: NOW.toISOString(), leaveAt: null, estimateMin: null } }) }));
    await open('nownext');
    await settle();
    expect(root.querySelector('.timer')!.textContent).toBe('0:00');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(3000);
    });
    expect(root.querySelector('.timer')!.textContent).toBe('0:03');
  });
});
