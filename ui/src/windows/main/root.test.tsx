// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Hub } from '../../shared/hub';
import { sampleHubState } from '../../shared/hub/testHubState';
import { applyLocale } from '../../shared/i18n';
import { kvStore } from '../../shared/storage';
import { servedHub } from '../../surfaces/testing/servedHub';
import { Root } from './root';

let container: HTMLElement;
let hub: Awaited<ReturnType<typeof servedHub>>;
let proxy: Hub;

// A few turns of the loop, and more while the signed-in screens, which load on demand, are due
// but not yet drawn.
async function settle() {
  const deadline = Date.now() + 5000;
  for (let i = 0; i < 5 || (screensDue() && Date.now() < deadline); i++)
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
}
const screensDue = () => !container.querySelector('form.panel, .app, .onboarding');

async function mountRoot() {
  act(() => {
    render(<Root hub={proxy} kv={kvStore()} enableStartAtLogin={async () => null} />, container);
  });
  await settle();
}

beforeEach(async () => {
  applyLocale('en');
  localStorage.clear();
  container = document.createElement('div');
  document.body.appendChild(container);
  hub = await servedHub(sampleHubState({ paired: false, locale: 'en' }));
  proxy = hub.proxy;
});

afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
});

describe('the root', () => {
  it('shows the sign-in screen while unpaired, and the shell once paired', async () => {
    await mountRoot();
    expect(container.querySelector('form.panel h1')?.textContent).toBe('Sign in');
    hub.set({ paired: true });
    await settle();
    expect(container.querySelector('.app .sidebar')).not.toBeNull();
  });

  it('shows onboarding while it is owed and the shell on home once it is done', async () => {
    localStorage.setItem('onboarding', 'pending');
    localStorage.setItem('mainTab', 'notes');
    hub.set({ paired: true });
    await mountRoot();
    act(() => container.querySelector<HTMLButtonElement>('.onboarding-actions .onb-skip')!.click());
    expect(localStorage.getItem('onboarding')).toBe('done');
    expect(container.querySelector('.nav-item.active')?.textContent).toContain('Home');
  });

  it('forgets the account’s own keys at sign-out and keeps this computer’s', async () => {
    hub.set({ paired: true });
    await mountRoot();
    for (const key of ['focusPaused', 'focusStep', 'focusBreakUntil', 'mainTab', 'taskGrouping', 'serverUrl']) localStorage.setItem(key, 'x');
    hub.set({ paired: false });
    await settle();
    expect(['focusPaused', 'focusStep', 'focusBreakUntil'].map((k) => localStorage.getItem(k))).toEqual([null, null, null]);
    expect(['mainTab', 'taskGrouping', 'serverUrl'].map((k) => localStorage.getItem(k))).toEqual(['x', 'x', 'x']);
    expect(container.querySelector('form.panel')).not.toBeNull();
  });

  it('follows the hub’s language: a new shell in the new language on the same view', async () => {
    hub.set({ paired: true });
    await mountRoot();
    act(() => container.querySelectorAll<HTMLButtonElement>('.nav-item')[6]!.click());
    hub.set({ locale: 'he' });
    await settle();
    expect(document.documentElement.getAttribute('lang')).toBe('he');
    expect(document.documentElement.getAttribute('dir')).toBe('rtl');
    expect(container.querySelector('.nav-item.active')?.textContent).toContain('פתקים');
  });

  it('keeps what was typed through a new shell in another language, and lets it go with the sign-in', async () => {
    hub.set({ paired: true });
    await mountRoot();
    act(() => container.querySelectorAll<HTMLButtonElement>('.nav-item')[6]!.click());
    const filter = () => container.querySelector<HTMLInputElement>('input.filter')!;
    act(() => {
      filter().value = 'milk';
      filter().dispatchEvent(new Event('input', { bubbles: true }));
    });
    hub.set({ locale: 'he' });
    await settle();
    expect(filter().value).toBe('milk');
    hub.set({ paired: false });
    await settle();
    hub.set({ paired: true });
    await settle();
    expect(filter().value).toBe('');
  });
});
