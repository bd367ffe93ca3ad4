// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Hub, HubState, MainRequest } from '../../../shared/hub';
import { sampleHubState } from '../../../shared/hub/testHubState';
import { applyLocale } from '../../../shared/i18n';
import type { CoachViewProps, TodayViewProps } from '../views/viewProps';
import { MainRequestLedger } from './mainRequests';
import { Shell } from './shell';

// The two views whose inputs the requests steer show those inputs.
vi.mock('../views/coach', () => ({
  CoachView: ({ opening }: CoachViewProps) => <p class="coach-opening">{opening}</p>,
}));
vi.mock('../views/today', () => ({
  TodayView: ({ planSeq }: TodayViewProps) => <p class="plan-seq">{planSeq}</p>,
}));

const setBreakdownRequest = vi.fn(async () => undefined);
const hub = { setBreakdownRequest, nowAction: vi.fn(), openMain: vi.fn(), capture: vi.fn() } as unknown as Hub;

let container: HTMLElement;
let ledger: MainRequestLedger;

function show(state: HubState, key = 1) {
  act(() => {
    render(<Shell key={key} hub={hub} state={state} api={null} requests={ledger} brand={null} />, container);
  });
}

// The shell itself reads the language from the dictionaries; the state says English to match.
const englishState = (fields: Partial<HubState> = {}): HubState => sampleHubState({ locale: 'en', ...fields });
const currentView = () => container.querySelector('.nav-item.active')?.textContent;
const request = (fields: Partial<MainRequest> & { seq: number }): HubState =>
  englishState({ mainRequest: { view: 'home', ...fields } });
const press = (init: KeyboardEventInit) =>
  act(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
  });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] });
  applyLocale('en');
  localStorage.clear();
  container = document.createElement('div');
  document.body.appendChild(container);
  ledger = new MainRequestLedger();
});

afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
  vi.useRealTimers();
});

describe('the hub’s view requests', () => {
  it('acts on each request once, also when the state comes again and after a new shell', () => {
    show(request({ view: 'notes', seq: 3 }));
    expect(currentView()).toContain('Notes');
    expect(localStorage.getItem('mainTab')).toBe('notes');

    act(() => container.querySelector<HTMLButtonElement>('.nav-item:not(.active)')!.click());
    const elsewhere = currentView();
    show(request({ view: 'notes', seq: 3 }));
    expect(currentView()).toBe(elsewhere);

    show(request({ view: 'notes', seq: 3 }), 2);
    expect(currentView()).toBe(elsewhere);

    show(request({ view: 'inbox', seq: 4 }), 2);
    expect(currentView()).toContain('Inbox');
  });

  it('opens the coach with the question, and today with a plan', () => {
    show(request({ view: 'coach', ask: 'What now?', seq: 1 }));
    expect(currentView()).toContain('AI Coach');
    expect(container.querySelector('.coach-opening')?.textContent).toBe('What now?');
    expect(container.querySelector('#main')?.className).toBe('view view-fill');

    show(request({ view: 'today', plan: true, seq: 2 }));
    expect(currentView()).toContain('Today');
    expect(container.querySelector('.plan-seq')?.textContent).toBe('2');
  });

  it('switches to tasks for a new breakdown request without storing it as the next start’s view', () => {
    localStorage.setItem('mainTab', 'settings');
    show(englishState());
    expect(currentView()).toContain('Settings');
    const breakdownRequest = { taskId: '01HV0000000000000000000002', title: 'Pay rent' };
    show(englishState({ breakdownRequest }));
    expect(currentView()).toContain('Tasks');
    expect(localStorage.getItem('mainTab')).toBe('settings');

    // The same request in a later broadcast (a new object), or in a shell mounted anew, is no new request.
    press({ key: '1', code: 'Digit1', ctrlKey: true });
    show(englishState({ breakdownRequest: { ...breakdownRequest } }));
    expect(currentView()).toContain('Home');
    show(englishState({ breakdownRequest: { ...breakdownRequest } }), 2);
    expect(currentView()).toContain('Home');

    show(englishState({ breakdownRequest: { taskId: '01HV0000000000000000000009', title: 'Another' } }), 2);
    expect(currentView()).toContain('Tasks');
  });
});

describe('keyboard shortcuts', () => {
  it.each([
    ['Latin', { key: '3', code: 'Digit3' }, { key: 'k', code: 'KeyK' }],
    ['Hebrew', { key: '3', code: 'Digit3' }, { key: 'ל', code: 'KeyK' }],
  ])('switch views and open the palette under a %s layout', (_layout, digit, k) => {
    show(englishState());
    press({ ...digit, ctrlKey: true });
    expect(currentView()).toContain('Focus');
    expect(localStorage.getItem('mainTab')).toBe('focus');
    press({ ...k, ctrlKey: true });
    expect(container.querySelector('.palette')).not.toBeNull();
    expect(document.activeElement).toBe(container.querySelector('.palette input'));
    act(() => {
      document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect(container.querySelector('.palette')).toBeNull();
  });

  it('leave a view and open the palette without losing what was typed in either', () => {
    show(englishState());
    const typeInto = (input: HTMLInputElement, text: string) =>
      act(() => {
        input.value = text;
        input.dispatchEvent(new Event('input', { bubbles: true }));
      });
    press({ key: '7', code: 'Digit7', ctrlKey: true });
    typeInto(container.querySelector<HTMLInputElement>('input.filter')!, 'milk');
    press({ key: 'k', code: 'KeyK', ctrlKey: true });
    typeInto(container.querySelector<HTMLInputElement>('.palette input')!, 'open tas');
    act(() => {
      document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    press({ key: '1', code: 'Digit1', ctrlKey: true });
    press({ key: '7', code: 'Digit7', ctrlKey: true });
    expect(container.querySelector<HTMLInputElement>('input.filter')?.value).toBe('milk');
    press({ key: 'k', code: 'KeyK', ctrlKey: true });
    const line = container.querySelector<HTMLInputElement>('.palette input')!;
    // Back, and selected: typing replaces it.
    expect([line.value, line.selectionStart, line.selectionEnd]).toEqual(['open tas', 0, 8]);
  });

  it('leave Ctrl+Shift+digit to the page', () => {
    show(englishState());
    press({ key: '!', code: 'Digit1', ctrlKey: true, shiftKey: true });
    press({ key: '2', code: 'Digit2', ctrlKey: true, altKey: true });
    expect(currentView()).toContain('Home');
  });
});
