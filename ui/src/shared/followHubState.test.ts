// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { servedHub } from '../surfaces/testing/servedHub';
import { followHubState, markAppearance, markLocale } from './followHubState';
import { applyLocale } from './i18n/locale';
import { sampleHubState } from './hub/testHubState';

const settle = () => new Promise((r) => setTimeout(r, 0));
const dark = { theme: 'dark', motion: 'reduce', mascot: true } as const;
let hub: Awaited<ReturnType<typeof servedHub>>;
let root: HTMLElement;

beforeEach(async () => {
  hub = await servedHub(sampleHubState({ appearance: dark }));
  root = document.createElement('html');
});

afterEach(() => {
  root.remove();
  applyLocale('he');
});

const follow = () =>
  followHubState(hub.proxy, (state) => {
    markLocale(state, root);
    markAppearance(state, root);
  });

describe('followHubState', () => {
  it('hands on each state as it comes, here marking the root with its language, theme and motion, and keeps the newest', async () => {
    const follower = follow();
    expect(follower.last()).toBeNull();
    await settle();
    expect([root.getAttribute('data-theme'), root.getAttribute('data-motion')]).toEqual(['dark', 'reduce']);
    expect([root.getAttribute('lang'), root.getAttribute('dir')]).toEqual(['he', 'rtl']);
    hub.set({ appearance: { theme: 'light', motion: 'system', mascot: true }, locale: 'en', snoozeShortMin: 20 });
    await settle();
    expect([root.getAttribute('data-theme'), root.hasAttribute('data-motion')]).toEqual(['light', false]);
    expect([root.getAttribute('lang'), root.getAttribute('dir')]).toEqual(['en', 'ltr']);
    expect(follower.last()).toMatchObject({ snoozeShortMin: 20 });
  });

  it('hands on nothing and stops listening once stopped, also before its subscription was in place', async () => {
    const follower = follow();
    follower.stop();
    await settle();
    expect(root.hasAttribute('data-theme')).toBe(false);
    expect(hub.bus.listenerCount('hub:state')).toBe(0);
    hub.set({ snoozeShortMin: 30 });
    await settle();
    expect(follower.last()).toBeNull();
  });
});
