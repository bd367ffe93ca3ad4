// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Appearance } from '../design/appearance';
import { dictionary } from '../i18n/dictionary';
import { applyLocale } from '../i18n/locale';
import { createHubEndpoint, type HubProxy } from '../rpc/hubClient';
import { remoteMethods, serveHub } from '../rpc/serveHub';
import { FakeEventBus } from '../rpc/testing/fakeEventBus';
import type { Clock } from './clock';
import { useAppearance } from './useAppearance';
import { useHubLocale } from './useHubLocale';
import { useHubState } from './useHubState';
import { useNow } from './useNow';

type State = { locale: 'he' | 'en'; appearance: Appearance; n: number };

class Hub {
  state: State = { locale: 'he', appearance: { theme: 'system', motion: 'system', mascot: true }, n: 0 };
  private listeners: ((s: State) => void)[] = [];
  subscribe(l: (s: State) => void) {
    this.listeners.push(l);
    return () => undefined;
  }
  set(fields: Partial<State>) {
    this.state = { ...this.state, ...fields };
    for (const l of this.listeners) l(this.state);
  }
  async getState() {
    return this.state;
  }
}

let container: HTMLElement;
let bus: FakeEventBus;
let hub: Hub;
let proxy: HubProxy<Pick<Hub, 'getState'>>;
const advance = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
const settle = () => advance(0);

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  container = document.createElement('div');
  document.body.appendChild(container);
  bus = new FakeEventBus();
  hub = new Hub();
  await serveHub(hub, remoteMethods(hub, ['getState']), bus.window('hub'));
  proxy = createHubEndpoint({ transport: bus.window('main') }).hubClient<Pick<Hub, 'getState'>>();
});

afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
  vi.useRealTimers();
});

function Window({ hub: source, initial = null }: { hub: typeof proxy; initial?: State | null }) {
  const state = useHubState<State>(source, initial);
  const locale = useHubLocale(state);
  const appearance = useAppearance(state);
  return (
    <p data-locale={locale} data-theme-choice={appearance.theme}>
      {state ? `${state.n} ${dictionary.btnDone}` : dictionary.nothingNow}
    </p>
  );
}

describe('useHubState', () => {
  it('holds nothing at first, then the getState answer, then every broadcast', async () => {
    hub.set({ n: 1 });
    render(<Window hub={proxy} />, container);
    expect(container.textContent).toBe('אין משהו כרגע');
    await settle();
    expect(container.textContent).toBe('1 בוצע');
    await act(() => hub.set({ n: 2 }));
    await settle();
    expect(container.textContent).toBe('2 בוצע');
  });

  it('shows the state a page built late already had until the first delivery replaces it', async () => {
    hub.set({ n: 5 });
    render(<Window hub={proxy} initial={{ ...hub.state, n: 4 }} />, container);
    expect(container.textContent).toBe('4 בוצע');
    await settle();
    expect(container.textContent).toBe('5 בוצע');
  });

  it('stops the subscription when the component goes away, also before it was in place', async () => {
    render(<Window hub={proxy} />, container);
    render(null, container);
    await settle();
    expect(bus.listenerCount('hub:state')).toBe(0);
    render(<Window hub={proxy} />, container);
    await settle();
    expect(bus.listenerCount('hub:state')).toBe(1);
    render(null, container);
    await settle();
    expect(bus.listenerCount('hub:state')).toBe(0);
  });

  it('restarts the subscription for a new hub proxy', async () => {
    render(<Window hub={proxy} />, container);
    await settle();
    const other = createHubEndpoint({ transport: bus.window('main') }).hubClient<Pick<Hub, 'getState'>>();
    render(<Window hub={other} />, container);
    await settle();
    expect(bus.listenerCount('hub:state')).toBe(1);
  });
});

describe('useHubLocale', () => {
  it('keeps Hebrew, right to left, before the first state', () => {
    render(<Window hub={proxy} />, container);
    expect(document.documentElement.getAttribute('dir')).toBe('rtl');
    expect(container.firstElementChild?.getAttribute('data-locale')).toBe('he');
  });

  it('shows English in the same render that brings the state, with the document already flipped', async () => {
    hub.set({ locale: 'en', n: 3 });
    render(<Window hub={proxy} />, container);
    await settle();
    expect(container.textContent).toBe('3 Done');
    expect(document.documentElement.getAttribute('lang')).toBe('en');
    expect(document.documentElement.getAttribute('dir')).toBe('ltr');
    await act(() => hub.set({ locale: 'he' }));
    await settle();
    expect(container.textContent).toBe('3 בוצע');
    expect(document.documentElement.getAttribute('dir')).toBe('rtl');
  });

  it('flips the document before the browser could paint: right after the render, with no timer run', () => {
    function English() {
      useHubLocale({ locale: 'en' });
      return null;
    }
    render(<English />, container);
    expect(document.documentElement.getAttribute('dir')).toBe('ltr');
  });

  it('ignores a language it does not know', () => {
    function Odd() {
      return <span>{useHubLocale({ locale: 'fr' })}</span>;
    }
    render(<Odd />, container);
    expect(container.textContent).toBe('he');
  });
});

describe('useAppearance', () => {
  it('removes both marks before the first state', () => {
    document.documentElement.setAttribute('data-theme', 'dark');
    document.documentElement.setAttribute('data-motion', 'reduce');
    render(<Window hub={proxy} />, container);
    expect(document.documentElement.hasAttribute('data-theme')).toBe(false);
    expect(document.documentElement.hasAttribute('data-motion')).toBe(false);
  });

  it('marks the document with the state’s choice as soon as it renders', async () => {
    hub.set({ appearance: { theme: 'dark', motion: 'reduce', mascot: false } });
    render(<Window hub={proxy} />, container);
    await settle();
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    expect(document.documentElement.getAttribute('data-motion')).toBe('reduce');
    function Light() {
      useAppearance({ appearance: { theme: 'light', motion: 'system', mascot: true } });
      return null;
    }
    render(<Light />, container);
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
    expect(document.documentElement.hasAttribute('data-motion')).toBe(false);
  });
});

describe('useNow', () => {
  function Clocked({ interval, clock }: { interval?: number; clock?: Clock }) {
    return <time>{useNow(interval, clock).toISOString()}</time>;
  }

  it('refreshes the time at its interval and stops when the component goes away', async () => {
    vi.setSystemTime(new Date('2026-03-05T10:00:00Z'));
    const started = vi.spyOn(globalThis, 'setInterval');
    const stopped = vi.spyOn(globalThis, 'clearInterval');
    render(<Clocked />, container);
    expect(container.textContent).toBe('2026-03-05T10:00:00.000Z');
    await advance(999);
    expect(container.textContent).toBe('2026-03-05T10:00:00.000Z');
    await advance(1);
    expect(container.textContent).toBe('2026-03-05T10:00:01.000Z');
    const timer: unknown = started.mock.results[started.mock.calls.findIndex((call) => call[1] === 1000)]?.value;
    expect(timer).toBeDefined();
    act(() => render(null, container));
    expect(stopped).toHaveBeenCalledWith(timer);
  });

  it('reads the given clock at the given interval', async () => {
    let t = 0;
    const fake: Clock = { now: () => new Date(t) };
    render(<Clocked interval={60000} clock={fake} />, container);
    t = 5000;
    await advance(59999);
    expect(container.textContent).toBe(new Date(0).toISOString());
    await advance(1);
    expect(container.textContent).toBe(new Date(5000).toISOString());
  });
});
