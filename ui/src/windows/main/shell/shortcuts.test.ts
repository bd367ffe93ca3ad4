import { describe, expect, it } from 'vitest';
import { shortcutOf } from './shortcuts';

const press = (key: string, code: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey', boolean>> = { ctrlKey: true }) => ({
  key,
  code,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  ...mods,
});

describe('shortcutOf', () => {
  it.each([
    ['Ctrl+K', press('k', 'KeyK'), { kind: 'palette' }],
    ['Ctrl+K with caps lock', press('K', 'KeyK'), { kind: 'palette' }],
    ['Ctrl+K under a Hebrew layout', press('ל', 'KeyK'), { kind: 'palette' }],
    ['Ctrl+1', press('1', 'Digit1'), { kind: 'view', view: 'home' }],
    ['Meta+3', press('3', 'Digit3', { metaKey: true }), { kind: 'view', view: 'focus' }],
    ['Ctrl+9', press('9', 'Digit9'), { kind: 'view', view: 'settings' }],
    ['Ctrl+4 on the keypad', press('4', 'Numpad4'), { kind: 'view', view: 'tasks' }],
    ['Ctrl+2 where the key gives another character', press('é', 'Digit2'), { kind: 'view', view: 'today' }],
    ['Ctrl+0', press('0', 'Digit0'), null],
    ['Ctrl+Shift+1', press('!', 'Digit1', { ctrlKey: true, shiftKey: true }), null],
    ['Ctrl+Alt+K', press('k', 'KeyK', { ctrlKey: true, altKey: true }), null],
    ['K alone', press('k', 'KeyK', {}), null],
    ['Ctrl+J', press('j', 'KeyJ'), null],
    ['Ctrl+1 under a Hebrew layout', press('1', 'Digit1'), { kind: 'view', view: 'home' }],
    ['Ctrl+T under Dvorak, on the key where QWERTY has K', press('t', 'KeyK'), null],
    ['Ctrl+K under Dvorak, on the key where QWERTY has V', press('k', 'KeyV'), { kind: 'palette' }],
    ['Ctrl+4 under AZERTY, where the key gives an apostrophe', press("'", 'Digit4'), { kind: 'view', view: 'tasks' }],
    ['Ctrl+keypad Left with NumLock off', press('ArrowLeft', 'Numpad4'), null],
    ['Ctrl+keypad Home with NumLock off', press('Home', 'Numpad7'), null],
    ['Ctrl+keypad End with NumLock off', press('End', 'Numpad1'), null],
    ['Ctrl+Left on the arrow keys', press('ArrowLeft', 'ArrowLeft'), null],
    ['Ctrl+Hebrew letter on a digit-free key', press('ש', 'KeyA'), null],
  ])('%s', (_case, event, expected) => {
    expect(shortcutOf(event)).toEqual(expected);
  });
});
