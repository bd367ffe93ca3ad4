// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { applyLocale } from '../../../shared/i18n';
import type { SnoozeChoice } from '../views/viewProps';
import { SnoozePicker, snoozeMinutes } from './snoozePicker';

describe('snoozeMinutes', () => {
  it.each([
    ['10080', 10080],
    ['1', 1],
    [' 30 ', 30],
    ['10081', null],
    ['0', null],
    ['2.5', null],
    ['', null],
    ['-3', null],
  ])('%j gives %s', (text, minutes) => {
    expect(snoozeMinutes(text)).toBe(minutes);
  });
});

describe('SnoozePicker', () => {
  let container: HTMLElement;
  const chosen: SnoozeChoice[] = [];
  const buttons = () => [...container.querySelectorAll('button')];
  const click = (label: string) =>
    act(() => {
      buttons().find((b) => b.textContent === label || b.getAttribute('aria-label') === label)!.click();
    });

  beforeEach(() => {
    applyLocale('en');
    chosen.length = 0;
    container = document.createElement('div');
    document.body.appendChild(container);
    render(<SnoozePicker onSnooze={(c) => chosen.push(c)} />, container);
  });
  afterEach(() => {
    render(null, container);
    container.remove();
    applyLocale('he');
  });

  it('offers the three presets and the custom form, and sends the chosen preset', async () => {
    await click('Snooze');
    expect(buttons().map((b) => b.textContent)).toEqual(['15 min', '1 hour', 'Tomorrow', 'Other…']);
    await click('1 hour');
    expect(chosen).toEqual([{ preset: '1h' }]);
    expect(buttons()).toHaveLength(1);
  });

  it('sends whole minutes from the custom form and keeps a cancelled entry', async () => {
    await click('Snooze');
    await click('Other…');
    const input = container.querySelector('input')!;
    expect(document.activeElement).toBe(input);
    const type = (text: string) =>
      act(() => {
        input.value = text;
        input.dispatchEvent(new Event('input', { bubbles: true }));
      });
    await type('45');
    await click('Cancel');
    await click('Snooze');
    await click('Other…');
    expect(container.querySelector('input')!.value).toBe('45');
    await act(() => {
      container.querySelector('form')!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
    });
    expect(chosen).toEqual([{ minutes: 45 }]);
  });
});
