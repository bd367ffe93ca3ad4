// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { desktopBridge } from '../../../shared/bridge/desktopBridge';
import { applyLocale, recordOf } from '../../../shared/i18n';
import { kvStore } from '../../../shared/storage';
import { SignInScreen } from './SignInScreen';

const en = recordOf('en');
let container: HTMLElement;
const setLocale = vi.fn(async () => undefined);
const onSignedIn = vi.fn(async () => undefined);
const onFirstInput = vi.fn();

const form = () => container.querySelector('form')!;
const field = (selector: string) => container.querySelector<HTMLInputElement>(selector)!;
const type = (selector: string, value: string) =>
  act(() => {
    field(selector).value = value;
    field(selector).dispatchEvent(new Event('input', { bubbles: true }));
  });
const submit = () =>
  act(async () => {
    form().dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
  });

beforeEach(() => {
  applyLocale('en');
  localStorage.clear();
  container = document.createElement('div');
  document.body.appendChild(container);
  act(() => {
    render(<SignInScreen kv={kvStore()} hub={{ setLocale }} locale="en" onSignedIn={onSignedIn} onFirstInput={onFirstInput} />, container);
  });
});

afterEach(() => {
  vi.restoreAllMocks();
  onFirstInput.mockClear();
  render(null, container);
  container.remove();
  applyLocale('he');
});

describe('SignInScreen', () => {
  it('starts at the e-mail with the default server, and the address field is plain text', () => {
    expect(document.activeElement).toBe(field('input[type="email"]'));
    expect(field('input[autocomplete="url"]').type).toBe('text');
    expect(field('input[autocomplete="url"]').value).toBe('https://api.velmora.app');
  });

  it('tells the root once, at the first thing typed, so that what a sign-in leads to can load', () => {
    expect(onFirstInput).not.toHaveBeenCalled();
    type('input[type=email]', 'a@b.c');
    type('input[type=password]', 'secret-password');
    expect(onFirstInput).toHaveBeenCalledTimes(1);
  });

  it('asks in its own words for fields that break their rules, and sends nothing', async () => {
    await submit();
    // Sign-in takes any password of one character or more: its refusal names no length rule.
    expect(container.querySelector('.error')?.textContent).toBe(en.authWrongPassword);
    expect(document.activeElement).toBe(field('input[type="email"]'));
    expect(onSignedIn).not.toHaveBeenCalled();
  });

  it('refuses an address it cannot read with its own text, keeping the status line', async () => {
    await type('input[type="email"]', 'ada@example.com');
    await type('input[type="password"]', 'p');
    await type('input[autocomplete="url"]', 'not a server');
    await submit();
    expect(container.querySelector('.error')?.textContent).toBe(en.pairBadUrl);
    expect(document.activeElement).toBe(field('input[autocomplete="url"]'));
  });

  it('offers the other language and switches modes, keeping what was typed', async () => {
    const other = [...container.querySelectorAll<HTMLButtonElement>('.links button')].at(-1)!;
    expect(other.getAttribute('lang')).toBe('he');
    act(() => other.click());
    expect(setLocale).toHaveBeenCalledWith('he');

    await type('input[type="email"]', 'ada@example.com');
    act(() => [...container.querySelectorAll<HTMLButtonElement>('.links button')].find((b) => b.textContent === en.authToSignUp)!.click());
    expect(container.querySelector('h1')?.textContent).toBe(en.authTitle.signUp);
    expect(field('input[type="password"]').minLength).toBe(8);
    expect(field('input[type="email"]').value).toBe('ada@example.com');
  });

  it.each([
    ['sign-up with nothing typed', [] as string[], en.authToSignUp, 'input[type="email"]'],
    ['sign-up with the e-mail typed', ['input[type="email"]'], en.authToSignUp, 'input[type="password"]'],
    ['the reset code request', [], en.authForgot, 'input[type="email"]'],
  ])('a link to %s puts the hands on the first field still needed', async (_, typed, link, focused) => {
    for (const selector of typed) await type(selector, 'ada@example.com');
    const button = [...container.querySelectorAll<HTMLButtonElement>('.links button')].find((b) => b.textContent === link)!;
    button.focus();
    act(() => button.click());
    expect(document.activeElement).toBe(field(focused));
  });

  it.each([
    ['sign-up', [en.authToSignUp], en.authCheckFields],
    ['the code request', [en.authForgot], en.authCheckFields],
    ['sign-in again', [en.authToSignUp, en.authToSignIn], en.authWrongPassword],
  ])('refuses an empty form of %s with the text of that mode', async (_mode, links, text) => {
    const fetch = vi.spyOn(desktopBridge, 'fetch');
    for (const link of links) act(() => [...container.querySelectorAll<HTMLButtonElement>('.links button')].find((b) => b.textContent === link)!.click());
    await submit();
    expect(container.querySelector('.error')?.textContent).toBe(text);
    expect(fetch).not.toHaveBeenCalled();
  });

  it('clears the status line when the next request goes out, and never sends a short new password', async () => {
    const sent: string[] = [];
    let answer: (status: number, body?: unknown) => void = () => undefined;
    vi.spyOn(desktopBridge, 'fetch').mockImplementation(((url: string) => {
      sent.push(url.replace(/^.*\/api\/v1/, ''));
      return new Promise((resolve) => {
        answer = (status, body) =>
          resolve({ status, statusText: '', ok: status < 300, url, headers: new Headers(), text: async () => (body === undefined ? '' : JSON.stringify(body)) });
      });
    }) as typeof desktopBridge.fetch);
    const until = async (done: () => boolean) => {
      for (let i = 0; i < 50 && !done(); i += 1) await act(async () => undefined);
    };
    /** Lets the submission reach the network before it is answered. */
    const sending = async (count: number) => {
      await until(() => sent.length >= count);
      expect(sent).toHaveLength(count);
    };
    const shows = async (selector: string, text: string) => {
      await until(() => container.querySelector(selector)?.textContent === text);
      expect(container.querySelector(selector)?.textContent).toBe(text);
    };
    // A password typed under sign-in, where one character is enough, stays when the mode changes.
    await type('input[type="email"]', 'ada@example.com');
    await type('input[type="password"]', 'short');
    act(() => [...container.querySelectorAll<HTMLButtonElement>('.links button')].find((b) => b.textContent === en.authForgot)!.click());
    await submit();
    await sending(1);
    await act(async () => answer(204));
    await shows('[role=status]', en.authCodeSent);

    await type('input[autocomplete="one-time-code"]', '123456');
    expect(field('input[type="password"]').value).toBe('short');
    await submit();
    expect(container.querySelector('.error')?.textContent).toBe(en.authCheckFields);
    expect(sent).toEqual(['/auth/forgot-password']);

    await type('input[type="password"]', 'a long new password');
    await submit();
    await sending(2);
    expect(container.querySelector('[role=status]')?.textContent).toBe('');
    expect(container.querySelector('.error')?.textContent).toBe('');
    await act(async () => answer(400, { error: { code: 'INVALID_CODE', message: 'no' } }));
    await shows('.error', en.authBadCode);
    expect(sent).toEqual(['/auth/forgot-password', '/auth/reset-password']);
  });

  it('sends once when the form is submitted twice before the answer', async () => {
    const sent: string[] = [];
    vi.spyOn(desktopBridge, 'fetch').mockImplementation(((url: string) => {
      sent.push(url);
      return new Promise(() => undefined);
    }) as typeof desktopBridge.fetch);
    await type('input[type="email"]', 'ada@example.com');
    await type('input[type="password"]', 'secret');
    await act(async () => {
      for (let i = 0; i < 2; i++) form().dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
    });
    for (let i = 0; i < 20; i++) await act(async () => undefined);
    expect(sent).toHaveLength(1);
  });

  it('keeps the focus on the language link when the language changes', () => {
    const link = container.querySelector<HTMLButtonElement>('.links button[lang]')!;
    link.focus();
    act(() => {
      render(<SignInScreen kv={kvStore()} hub={{ setLocale }} locale="he" onSignedIn={onSignedIn} onFirstInput={onFirstInput} />, container);
    });
    const now = container.querySelector<HTMLButtonElement>('.links button[lang]')!;
    expect(now.getAttribute('lang')).toBe('en');
    expect(document.activeElement).toBe(now);
  });
});
