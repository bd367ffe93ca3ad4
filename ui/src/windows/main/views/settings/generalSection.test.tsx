// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { click } from '../testing/dom';
import { GeneralSection } from './generalSection';

let root: HTMLElement;
beforeEach(() => {
  applyLocale('en');
  root = document.createElement('div');
  document.body.appendChild(root);
});
afterEach(() => {
  render(null, root);
  root.remove();
  applyLocale('he');
});

/** The section with its confirmation open and a sign-out that ends as the test says. */
function shown(signOut: () => Promise<unknown>) {
  const calls: number[] = [];
  const onSignOut = () => {
    calls.push(1);
    return signOut();
  };
  render(
    <GeneralSection serverUrl="https://a.example" autostart={{ on: false, switching: false, set: async () => undefined }} confirmingSignOut onAskSignOut={() => undefined} onSignOut={onSignOut} />,
    root,
  );
  const button = () => root.querySelector<HTMLButtonElement>('.confirm button.danger')!;
  return { calls, button, error: () => root.querySelector('.confirm .error')?.textContent ?? null };
}

describe('the sign-out button', () => {
  it('shows the failure the hub reports, as the device is still signed in, and lets the user try again', async () => {
    let fail = true;
    const view = shown(() => (fail ? Promise.reject(new Error('error')) : Promise.resolve()));
    await click(view.button());
    await act(async () => undefined);
    expect(view.error()).toBe(recordOf('en').actionFailed);
    fail = false;
    await click(view.button());
    await act(async () => undefined);
    expect(view.error()).toBeNull();
    expect(view.calls).toHaveLength(2);
  });

  it('sends one sign-out for a double click', async () => {
    let finish: () => void = () => undefined;
    const view = shown(() => new Promise<void>((resolve) => (finish = resolve)));
    await click(view.button());
    await click(view.button());
    expect(view.button().disabled).toBe(true);
    await act(async () => finish());
    expect(view.calls).toHaveLength(1);
  });
});
