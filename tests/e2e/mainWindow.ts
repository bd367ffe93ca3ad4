// The main window as a person uses it, from a scenario: fields typed into, buttons pressed, what
// the page shows read back. Everything runs in the page of `main` through WebDriver.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { windowOf, type DrivenApp } from './app';
import { waitFor } from './wait';

const exec = promisify(execFile);

/** Types `value` into the field matched by `selector`, as input events the page hears. */
export async function typeInto(app: DrivenApp, selector: string, value: string): Promise<void> {
  await app.inPage(
    'main',
    `const [selector, value] = arguments;
     const field = document.querySelector(selector);
     if (!field) throw new Error('no field ' + selector);
     const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
     setter.call(field, value);
     field.dispatchEvent(new Event('input', { bubbles: true }));
     return null;`,
    [selector, value],
  );
}

/** Presses the button whose text is `text` (or, failing that, whose accessible name is). */
export async function press(app: DrivenApp, text: string, within = 'body'): Promise<void> {
  await app.inPage(
    'main',
    `const [text, within] = arguments;
     const scope = document.querySelector(within);
     const buttons = scope ? [...scope.querySelectorAll('button')] : [];
     const button = buttons.find((b) => b.textContent.trim() === text) || buttons.find((b) => b.getAttribute('aria-label') === text);
     if (!button) throw new Error('no button ' + JSON.stringify(text) + ' in ' + within);
     if (button.disabled) throw new Error('button ' + JSON.stringify(text) + ' is disabled');
     button.click();
     return null;`,
    [text, within],
  );
}

/** The text of the first element matched by `selector`, or null when there is none. */
export function textOf(app: DrivenApp, selector: string): Promise<string | null> {
  return app.inPage<string | null>('main', `const e = document.querySelector(arguments[0]); return e ? e.textContent : null;`, [selector]);
}

/** Waits until the element matched by `selector` shows exactly `text`. */
export function waitForText(app: DrivenApp, selector: string, text: string, timeoutMs = 10_000): Promise<string> {
  return waitFor(`"${text}" in ${selector}`, async () => ((await textOf(app, selector)) === text ? text : undefined), timeoutMs);
}

/** Waits until an element matches `selector`. */
export function waitForElement(app: DrivenApp, selector: string, timeoutMs = 10_000): Promise<true> {
  return waitFor(
    `an element ${selector} in main`,
    async () => ((await app.inPage<boolean>('main', 'return document.querySelector(arguments[0]) !== null', [selector])) ? true : undefined),
    timeoutMs,
  );
}

/** The label of the sidebar's current view. */
export function currentView(app: DrivenApp): Promise<string | null> {
  return textOf(app, '.nav-item.active');
}

export type SignInTexts = { server?: string; email?: string; password?: string; name?: string; code?: string };

/** Fills the sign-in form's fields that are given and submits it. */
export async function submitSignInForm(app: DrivenApp, texts: SignInTexts): Promise<void> {
  await waitForElement(app, 'form.panel');
  const fields: Array<[string, string | undefined]> = [
    ['form.panel input[autocomplete="url"]', texts.server],
    ['form.panel input[autocomplete="name"]', texts.name],
    ['form.panel input[type="email"]', texts.email],
    ['form.panel input.code', texts.code],
    ['form.panel input[type="password"]', texts.password],
  ];
  for (const [selector, value] of fields) if (value !== undefined) await typeInto(app, selector, value);
  await app.inPage('main', `document.querySelector('form.panel').requestSubmit(); return null;`);
}

/** Key presses as the X server delivers them to main, under the keyboard layout in force. */
export async function keysToMain(app: DrivenApp, ...combos: string[]): Promise<void> {
  const xid = String(await windowOf('main', app.pid));
  await exec('xdotool', ['windowfocus', '--sync', xid]);
  for (const combo of combos) await exec('xdotool', ['key', '--clearmodifiers', combo]);
}

/** Switches the X keyboard layout (`us`, `il`) for every window of the display. */
export async function keyboardLayout(layout: string): Promise<void> {
  await exec('setxkbmap', ['-layout', layout]);
}

/** Leaves the field matched by `selector`, as Tab would: the page hears its blur. */
export async function leaveField(app: DrivenApp, selector: string): Promise<void> {
  await app.inPage(
    'main',
    `const field = document.querySelector(arguments[0]);
     if (!field) throw new Error('no field ' + arguments[0]);
     field.focus();
     field.blur();
     return null;`,
    [selector],
  );
}

/** The trimmed texts of every element matched by `selector`, in document order. */
export function textsOf(app: DrivenApp, selector: string): Promise<string[]> {
  return app.inPage<string[]>('main', `return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent.trim());`, [selector]);
}

/** Clicks the first element matched by `selector` whose trimmed text is `text` (any, without text). */
export async function clickOn(app: DrivenApp, selector: string, text?: string): Promise<void> {
  await app.inPage(
    'main',
    `const [selector, text] = arguments;
     const found = [...document.querySelectorAll(selector)].find((e) => text === null || e.textContent.trim() === text);
     if (!found) throw new Error('nothing to click: ' + selector + (text === null ? '' : ' reading ' + JSON.stringify(text)));
     found.click();
     return null;`,
    [selector, text ?? null],
  );
}

/** Waits until some element matched by `selector` reads `text` (trimmed). */
export function waitForAny(app: DrivenApp, selector: string, text: string, timeoutMs = 10_000): Promise<true> {
  return waitFor(`"${text}" among ${selector}`, async () => ((await textsOf(app, selector)).includes(text) ? true : undefined), timeoutMs);
}

/** Waits until no element matched by `selector` reads `text` (trimmed), or none is left, without text. */
export function waitForNone(app: DrivenApp, selector: string, text?: string, timeoutMs = 10_000): Promise<true> {
  return waitFor(
    `no ${selector}${text === undefined ? '' : ` reading "${text}"`}`,
    async () => {
      const texts = await textsOf(app, selector);
      return (text === undefined ? texts.length === 0 : !texts.includes(text)) ? true : undefined;
    },
    timeoutMs,
  );
}
