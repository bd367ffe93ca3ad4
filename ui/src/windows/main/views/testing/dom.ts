// Small moves of a user in the test DOM.
import { act } from 'preact/test-utils';

export function byText<T extends HTMLElement = HTMLElement>(root: ParentNode, selector: string, text: string): T {
  const found = [...root.querySelectorAll<T>(selector)].find((el) => el.textContent?.trim() === text);
  if (!found) throw new Error(`no ${selector} reading "${text}"`);
  return found;
}

export async function click(el: HTMLElement): Promise<void> {
  await act(() => el.click());
}

/** Types a whole new value into a field, as one input event. */
export async function type(el: HTMLInputElement | HTMLTextAreaElement, value: string): Promise<void> {
  await act(() => {
    el.focus();
    el.value = value;
    el.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

/** Leaves a field; focus goes to the document. */
export async function leave(el: HTMLElement): Promise<void> {
  await act(() => el.blur());
}

export async function press(el: HTMLElement, key: string): Promise<void> {
  await act(() => {
    el.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
  });
}

/**
 * Leaves a number or date field half-typed ("5-", a date with one part erased): the engine then
 * reports the value as "" and only `validity.badInput` tells it from an emptied field.
 */
export async function typeHalf(el: HTMLInputElement): Promise<void> {
  await act(() => {
    el.focus();
    el.value = '';
    Object.defineProperty(el, 'validity', { configurable: true, get: () => ({ badInput: true }) });
    el.dispatchEvent(new Event('input', { bubbles: true }));
  });
  delete (el as { validity?: unknown }).validity;
}
