// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HubState } from '../../../shared/hub';
import { applyLocale, recordOf } from '../../../shared/i18n';
import { byText, click } from '../views/testing/dom';
import { deferred, hubStateWith, stubbedView, type Stubbed } from '../views/testing/stubbedView';
import { Onboarding } from './index';

const en = recordOf('en');
const he = recordOf('he');

let view: Stubbed;
let done: ReturnType<typeof vi.fn<() => void>>;

async function show(state: HubState = hubStateWith()) {
  await view.show(({ api, hub }) => <Onboarding hub={hub} state={state} api={api} onDone={done} />);
}
const step = () => view.container.querySelector('.onboarding-head .muted')?.textContent;
const title = () => view.container.querySelector('#onb-title')?.textContent;
const dotsOn = () => view.container.querySelectorAll('.onboarding-dots li.on').length;
const next = () => click(view.container.querySelector<HTMLButtonElement>('.onboarding-actions button.primary')!);

beforeEach(() => {
  applyLocale('en');
  done = vi.fn<() => void>();
  view = stubbedView(
    { telegramStatus: () => ({ linked: false, chat: null }), calendarStatus: () => ({ configured: true, connected: false, lastSyncAt: null, lastError: null }) },
    { setLocale: () => undefined, setWidgets: () => undefined },
  );
});
afterEach(() => {
  view.unmount();
  applyLocale('he');
});

describe('onboarding', () => {
  it('goes through language, Telegram, calendar and widgets, and back', async () => {
    await show();
    expect([step(), title(), dotsOn()]).toEqual([en.onbStep(1, 4), en.onbWelcome, 1]);
    expect(view.container.querySelector('.onboarding-actions')?.textContent).not.toContain(en.onbBack);
    await next();
    await view.settle();
    expect([step(), title(), dotsOn()]).toEqual([en.onbStep(2, 4), en.onbTelegramTitle, 2]);
    expect(view.container.querySelector('.telegram-status')?.textContent).toBe(en.telegramNotLinked);
    await next();
    await view.settle();
    expect([step(), title()]).toEqual([en.onbStep(3, 4), en.onbCalendarTitle]);
    expect(view.container.querySelector('.onb-calendar .muted')?.textContent).toBe(en.calendarNotConnected);
    await click(byText(view.container, 'button', en.onbBack));
    expect(title()).toBe(en.onbTelegramTitle);
    await next();
    await next();
    expect([step(), title(), dotsOn()]).toEqual([en.onbStep(4, 4), en.onbWidgetsTitle, 4]);
    expect(view.container.querySelector('.onboarding-actions button.primary')?.textContent).toBe(en.onbFinish);
  });

  it('asks the hub for the language chosen', async () => {
    await show();
    await click(byText<HTMLLabelElement>(view.container, '.segmented label', en.languages.he).querySelector('input')!);
    expect(view.hubCalls).toEqual([{ name: 'setLocale', args: ['he'] }]);
  });

  it('keeps its step when the language changes', async () => {
    await show();
    await next();
    applyLocale('he');
    await show({ ...hubStateWith(), locale: 'he' });
    expect([step(), title()]).toEqual([he.onbStep(2, 4), he.onbTelegramTitle]);
  });

  it('finishes with the widgets chosen: the kinds left unticked are switched off', async () => {
    await show();
    for (let i = 0; i < 3; i++) await next();
    const boxes = [...view.container.querySelectorAll<HTMLInputElement>('.onb-widgets input[type=checkbox]')];
    expect(boxes.map((b) => [b.checked, b.disabled])).toEqual([
      [true, true],
      [true, false],
      [true, false],
      [true, false],
    ]);
    await click(boxes[1]!); // today
    await click(boxes[3]!); // capture
    await next();
    await view.settle();
    expect(view.hubCalls).toEqual([{ name: 'setWidgets', args: [{ today: { enabled: false }, focus: { enabled: true }, capture: { enabled: false } }] }]);
    expect(done).toHaveBeenCalledOnce();
  });

  it('is done even when the hub cannot apply the widgets', async () => {
    view.unmount();
    view = stubbedView({}, { setWidgets: () => Promise.reject(new Error('network')) });
    await show();
    for (let i = 0; i < 3; i++) await next();
    await view.settle();
    await next();
    await view.settle();
    expect(done).toHaveBeenCalledOnce();
  });

  it('finishes once when Finish is clicked twice while the hub is still applying the widgets', async () => {
    view.unmount();
    const held = deferred<void>();
    view = stubbedView({}, { setWidgets: () => held.promise });
    await show();
    for (let i = 0; i < 3; i++) await next();
    await next();
    await next();
    held.resolve();
    await view.settle();
    expect(view.hubCalls.filter((c) => c.name === 'setWidgets')).toHaveLength(1);
    expect(done).toHaveBeenCalledOnce();
  });

  it('shows the language the hub holds again at once when it refuses the one chosen', async () => {
    view.unmount();
    view = stubbedView({}, { setLocale: () => Promise.reject(new Error('network')) });
    await show();
    const radio = (code: 'en' | 'he') => byText<HTMLLabelElement>(view.container, '.segmented label', en.languages[code]).querySelector('input')!;
    await click(radio('he'));
    await view.settle();
    expect([radio('en').checked, radio('he').checked]).toEqual([true, false]);
  });

  it('skips to the end leaving the widget settings as they were', async () => {
    await show();
    await next();
    await click(view.container.querySelector<HTMLButtonElement>('.onb-skip')!);
    expect(done).toHaveBeenCalledOnce();
    expect(view.hubCalls).toEqual([]);
  });
});
