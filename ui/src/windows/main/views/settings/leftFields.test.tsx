// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { type } from '../testing/dom';
import { NumberField } from './numberField';
import { PhoneField } from './phoneField';
import { numberFields } from './settingsSections';

const en = recordOf('en');
let container: HTMLElement;
let saved: unknown[];
const stored = {};
const save = async (value: unknown) => {
  saved.push(value);
  return true;
};

beforeEach(() => {
  applyLocale('en');
  saved = [];
  container = document.createElement('div');
  document.body.appendChild(container);
});
afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
});

const fields = [
  ['a minutes field', () => <NumberField spec={numberFields.snoozeShortMin} stored={10} source={stored} onSave={save} />, '25', 25],
  ['the phone field', () => <PhoneField stored={null} source={stored} onSave={save} />, '+972501234567', '+972501234567'],
] as const;

describe('a settings field that saves when left', () => {
  it.each(fields)('%s saves what was typed when it goes away with the user in it', async (_name, field, typed, value) => {
    await act(() => render(field(), container));
    await type(container.querySelector('input')!, typed);
    expect(document.activeElement).toBe(container.querySelector('input'));
    await act(() => render(null, container));
    expect(saved).toEqual([value]);
  });

  it.each(fields)('%s sends nothing more when it goes away after it was left', async (_name, field, typed, value) => {
    await act(() => render(field(), container));
    await type(container.querySelector('input')!, typed);
    await act(() => container.querySelector('input')!.blur());
    await act(() => render(null, container));
    await act(() => render(field(), container));
    await act(() => render(null, container));
    expect(saved).toEqual([value]);
  });

  it.each(fields)('%s sends what was typed when it is left before the page has drawn the typing', async (_name, field, typed, value) => {
    await act(() => render(field(), container));
    const input = container.querySelector('input')!;
    await act(() => {
      input.focus();
      input.value = typed;
      input.dispatchEvent(new Event('input', { bubbles: true }));
      input.blur();
    });
    expect(saved).toEqual([value]);
  });

  it('shows its unit again for the stored value typed back after a refused one', async () => {
    await act(() => render(<NumberField spec={numberFields.snoozeShortMin} stored={10} source={stored} onSave={save} />, container));
    const input = container.querySelector('input')!;
    const hint = () => container.querySelector('.muted')?.textContent;
    await type(input, '999');
    await act(() => input.blur());
    expect(hint()).toBe(en.snoozeRange);
    await type(input, '10');
    await act(() => input.blur());
    expect(hint()).toBe(en.snoozeUnit);
    expect(saved).toEqual([]);
  });

  // The save's answers wait until the test gives them, in the order sent; each case has its own.
  let late: ((ok: boolean) => void)[] = [];
  beforeEach(() => {
    late = [];
  });
  const slowSave = (value: unknown) => {
    saved.push(value);
    return new Promise<boolean>((give) => late.push(give));
  };
  /** Gives the answer of the one save on its way. */
  const answer = async (ok: boolean) => {
    expect(late).toHaveLength(1);
    await act(() => late.shift()!(ok));
  };
  const minutes = (at: number) => <NumberField spec={numberFields.snoozeShortMin} stored={at} source={{ at }} onSave={slowSave} />;
  const phone = (at: string) => <PhoneField stored={at} source={{ at }} onSave={slowSave} />;
  // Each field: as stored, as another device stored it later (and the text it shows), what the
  // user types and the value it sends, and the stored value typed back and its value.
  const lateFields = [
    ['a minutes field', minutes(15), minutes(45), '45', '20', 20, '15', 15],
    ['the phone field', phone('+972501234567'), phone('+15551234567'), '+15551234567', '+972509999999', '+972509999999', '+972501234567', '+972501234567'],
  ] as const;

  describe.each([
    ['success', true],
    ['failure', false],
  ])('when the answer of its first save is a %s', (_answer, ok) => {
    it.each(lateFields)('%s sends a value left again after a reload came before that answer', async (_name, before, after, shown, typed, value) => {
      await act(() => render(before, container));
      const input = container.querySelector('input')!;
      await type(input, typed);
      await act(() => input.blur());
      // Another device's value is reloaded before the save's answer arrives.
      await act(() => render(after, container));
      expect(input.value).toBe(shown);
      await answer(ok);
      expect(input.value).toBe(shown);
      await type(input, typed);
      await act(() => input.blur());
      expect(saved).toEqual([value, value]);
    });
  });

  it.each(lateFields)(
    '%s sends the stored value typed back when its save failed while the user typed again and another device’s value came',
    async (_name, before, after, shown, typed, value, storedText, storedValue) => {
      await act(() => render(before, container));
      const input = container.querySelector('input')!;
      await type(input, typed);
      await act(() => input.blur());
      await type(input, typed.slice(0, 2));
      await answer(false);
      await act(() => render(after, container));
      expect(input.value).toBe(typed.slice(0, 2));
      await type(input, storedText);
      await act(() => input.blur());
      expect(saved).toEqual([value, storedValue]);
      expect(input.value).toBe(storedText);
    },
  );

  it('sends the stored minutes typed back while the save before them is on its way', async () => {
    await act(() => render(<NumberField spec={numberFields.snoozeShortMin} stored={15} source={stored} onSave={slowSave} />, container));
    const input = container.querySelector('input')!;
    await type(input, '20');
    await act(() => input.blur());
    await type(input, '15');
    await act(() => input.blur());
    expect(saved).toEqual([20, 15]);
  });
});
