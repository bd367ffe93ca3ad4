// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ApiClient } from '../../shared/api';
import type { Checkin } from '../../shared/contract';
import { selectLocale } from '../../shared/i18n';
import { AreaChip, Bar, Card, CheckIn, Logo, Mascot, mascotContext, Ring, Segmented, Wordmark } from '.';

let root: HTMLElement;
const show = (node: preact.ComponentChild) => act(() => render(node, root));
const $ = <E extends Element = HTMLElement>(selector: string) => root.querySelector<E>(selector);
const $$ = (selector: string) => [...root.querySelectorAll<HTMLElement>(selector)];

beforeEach(() => {
  root = document.createElement('div');
  document.body.appendChild(root);
  selectLocale('en');
});

afterEach(() => {
  render(null, root);
  root.remove();
  selectLocale('he');
});

describe('Card', () => {
  it('names its section by the title and lays out icon, title and action in the head', async () => {
    await show(
      <Card icon="🗓️" title="Today" action={<button>All</button>} className="wide">
        <p>body</p>
      </Card>,
    );
    const section = $('section')!;
    expect(section.className).toBe('card wide');
    const heading = $('h2.card-title')!;
    expect(section.getAttribute('aria-labelledby')).toBe(heading.id);
    expect($$('.card-head > *').map((e) => e.className)).toEqual(['card-icon', 'card-title', 'card-action']);
    expect($('.card-icon')!.getAttribute('aria-hidden')).toBe('true');
  });

  it('with an icon but neither title nor action has no head and no icon', async () => {
    await show(<Card icon="🗓️">body</Card>);
    expect($('header')).toBeNull();
    expect(root.textContent).toBe('body');
    expect($('section')!.hasAttribute('aria-labelledby')).toBe(false);
  });

  it('gives each card its own title id', async () => {
    await show(
      <>
        <Card title="A" />
        <Card title="B" />
      </>,
    );
    const ids = $$('h2').map((h) => h.id);
    expect(new Set(ids).size).toBe(2);
  });
});

describe('Ring and Bar', () => {
  it.each([
    [1.4, 0],
    [-0.2, 1],
    [0.25, 0.75],
  ])('a ring of %s leaves %s of its circle open', async (value, open) => {
    await show(<Ring value={value} size={100} stroke={10} />);
    const fill = $('circle.ring-fill')!;
    const circumference = 2 * Math.PI * 45;
    expect(Number(fill.getAttribute('stroke-dasharray'))).toBeCloseTo(circumference);
    expect(Number(fill.getAttribute('stroke-dashoffset'))).toBeCloseTo(circumference * open);
    expect(fill.getAttribute('transform')).toBe('rotate(-90 50 50)');
  });

  it('sizes the ring and puts its content over the drawing', async () => {
    await show(<Ring value={0.5}>12:00</Ring>);
    expect($('.ring')!.style.width).toBe('120px');
    expect($('svg')!.getAttribute('viewBox')).toBe('0 0 120 120');
    expect($('.ring-content')!.textContent).toBe('12:00');
  });

  it.each([
    [0.426, '43', '42.6%'],
    [2, '100', '100%'],
    [-1, '0', '0%'],
  ])('a bar of %s reports %s', async (value, now, width) => {
    await show(<Bar value={value} label="Energy" />);
    const bar = $('.bar')!;
    expect(bar.getAttribute('role')).toBe('progressbar');
    expect(bar.getAttribute('aria-valuenow')).toBe(now);
    expect(bar.getAttribute('aria-label')).toBe('Energy');
    expect($('.bar-fill')!.style.inlineSize).toBe(width);
  });
});

describe('brand art', () => {
  it('the mascot shows by default and not when the page switches it off', async () => {
    await show(<Mascot size={72} />);
    expect($('.mascot')!.style.width).toBe('72px');
    expect($('.mascot svg')).not.toBeNull();
    await show(
      <mascotContext.Provider value={false}>
        <Mascot />
      </mascotContext.Provider>,
    );
    expect(root.innerHTML).toBe('');
  });

  it('the logo and the wordmark carry their art', async () => {
    await show(
      <>
        <Logo />
        <Wordmark />
      </>,
    );
    expect($('.logo svg')).not.toBeNull();
    expect($('.brand-wordmark .wordmark')!.textContent).toBe('Velmora');
  });
});

describe('Segmented and AreaChip', () => {
  it('marks the current option and reports a change', async () => {
    const chosen: string[] = [];
    const options = [
      { value: 'time', label: 'Time' },
      { value: 'area', label: 'Area' },
    ] as const;
    await show(<Segmented label="Group by" options={options} value="time" onChange={(v) => void chosen.push(v)} />);
    expect($('.segmented')!.getAttribute('aria-label')).toBe('Group by');
    expect($$('label').map((l) => `${l.textContent}:${l.className}`)).toEqual(['Time:on', 'Area:']);
    const radios = $$('input') as HTMLInputElement[];
    expect(radios[0]!.name).toBe(radios[1]!.name);
    await act(() => {
      radios[1]!.checked = true;
      radios[1]!.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(chosen).toEqual(['area']);
  });

  it('shows a choice while it is sent, and the held value again once the send is refused', async () => {
    let refuse: (failure: unknown) => void = () => undefined;
    const options = [
      { value: 'light', label: 'Light' },
      { value: 'dark', label: 'Dark' },
    ] as const;
    const send = () => new Promise<void>((_, no) => (refuse = no));
    await show(<Segmented label="Theme" options={options} value="light" onChange={send} />);
    const radios = $$('input') as HTMLInputElement[];
    await act(() => {
      radios[1]!.checked = true;
      radios[1]!.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect($$('label.on').map((l) => l.textContent)).toEqual(['Dark']);
    await act(async () => refuse(new Error('refused')));
    await act(async () => undefined);
    expect($$('label.on').map((l) => l.textContent)).toEqual(['Light']);
    expect(radios.map((r) => r.checked)).toEqual([true, false]);
  });

  it('names an area in the current language', async () => {
    await show(<AreaChip area="admin" />);
    expect($('.chip')!.dataset.area).toBe('admin');
    expect(root.textContent).toBe('Errands');
  });
});

describe('CheckIn', () => {
  type Pending = { resolve: (c: Checkin) => void; reject: (e: unknown) => void };
  function fakeApi(loaded: Checkin | null = null) {
    const saves: Array<{ body: unknown } & Pending> = [];
    let loads = 0;
    const api = {
      quickCheckin: () => {
        loads += 1;
        return loaded ? Promise.resolve(loaded) : Promise.reject(new Error('offline'));
      },
      saveQuickCheckin: (body: unknown) => new Promise<Checkin>((resolve, reject) => saves.push({ body, resolve, reject })),
    };
    return { api: api as unknown as ApiClient, saves, loads: () => loads };
  }
  const loadedAt = { mood: 4, energy: 2, at: '2026-03-05T10:00:00Z' };

  it('in the faces variant shows only the five faces, without labels', async () => {
    await show(<CheckIn api={null} variant="faces" />);
    expect($('.checkin')!.className).toBe('checkin compact');
    expect($$('button.face').map((b) => b.textContent)).toEqual(['😄', '🙂', '😐', '😕', '😣']);
    expect($('.checkin-question')).toBeNull();
    expect($('.energy')).toBeNull();
  });

  it('shows the loaded check-in, with labels and the bar in the full variant', async () => {
    const { api } = fakeApi(loadedAt);
    await show(<CheckIn api={api} />);
    await act(async () => undefined);
    expect($$('button.face.on').map((b) => b.getAttribute('aria-label'))).toEqual(['Good']);
    expect($$('.face-label')).toHaveLength(5);
    expect($$('button.dot.on')).toHaveLength(2);
    expect($('.energy-count')!.textContent).toBe('2 / 5');
    expect($('.bar')!.getAttribute('aria-valuenow')).toBe('40');
  });

  it.each(['full', 'compact'] as const)('in the %s variant, the energy dot 3 fills dots 1 to 3 at once', async (variant) => {
    const { api, saves } = fakeApi();
    await show(<CheckIn api={api} variant={variant} />);
    await act(() => $$('button.dot')[2]!.click());
    expect($$('button.dot').map((b) => b.className)).toEqual(['dot on', 'dot on', 'dot on', 'dot', 'dot']);
    expect($('.energy-count')!.textContent).toBe('3 / 5');
    expect(saves.map((s) => s.body)).toEqual([{ energy: 3 }]);
  });

  it('shows the held check-in again at once when a choice is refused, and says so until the next choice', async () => {
    const { api, saves } = fakeApi(loadedAt);
    await show(<CheckIn api={api} />);
    await act(async () => undefined);
    await act(() => $$('button.face')[0]!.click());
    expect($('button.face.on')!.getAttribute('aria-label')).toBe('Great');
    await act(async () => saves[0]!.reject(new Error('500')));
    await act(async () => undefined);
    expect($('.error')!.textContent).toBe('That didn’t work, trying again in a moment');
    expect($('button.face.on')!.getAttribute('aria-label')).toBe('Good');
    expect($$('button.dot.on')).toHaveLength(2);
    await act(() => $$('button.face')[1]!.click());
    expect($('.error')).toBeNull();
    await act(async () => saves[1]!.resolve({ mood: 4, energy: 5, at: null }));
    await act(async () => undefined);
    expect($$('button.dot.on')).toHaveLength(5);
  });

  it('of two quick choices shows the answer to the newer, whichever comes last', async () => {
    const { api, saves } = fakeApi(loadedAt);
    await show(<CheckIn api={api} />);
    await act(async () => undefined);
    await act(() => $$('button.face')[0]!.click());
    await act(() => $$('button.dot')[4]!.click());
    await act(async () => saves[1]!.resolve({ mood: 5, energy: 5, at: null }));
    await act(async () => saves[0]!.resolve({ mood: 5, energy: 2, at: null }));
    expect($$('button.dot.on')).toHaveLength(5);
    expect($('button.face.on')!.getAttribute('aria-label')).toBe('Great');
  });

  it('keeps a saved choice when a load sent before it answers after its save', async () => {
    const { api, saves } = fakeApi(loadedAt);
    let answerLoad: (c: Checkin) => void = () => undefined;
    await show(<CheckIn api={api} reloadKey={1} />);
    await act(async () => undefined);
    api.quickCheckin = () => new Promise<Checkin>((resolve) => (answerLoad = resolve));
    await show(<CheckIn api={api} reloadKey={2} />);
    await act(() => $$('button.face')[0]!.click());
    await act(async () => saves[0]!.resolve({ ...loadedAt, mood: 5 }));
    await act(async () => answerLoad(loadedAt));
    await act(async () => undefined);
    expect($('button.face.on')!.getAttribute('aria-label')).toBe('Great');
  });

  it('loads again when the reload key moves, and does nothing without a client', async () => {
    const { api, loads } = fakeApi(loadedAt);
    await show(<CheckIn api={api} reloadKey={1} />);
    await show(<CheckIn api={api} reloadKey={2} />);
    expect(loads()).toBe(2);
    await show(<CheckIn api={null} reloadKey={3} />);
    expect($('button.face.on')).toBeNull();
    await act(() => $$('button.face')[0]!.click());
    expect($('button.face.on')).toBeNull();
  });
});
