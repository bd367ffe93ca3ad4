// The shell's keyboard shortcuts: Ctrl (or Meta) with K for the palette, with 1 to 9 for the views.
import type { ViewName } from '../../../shared/hub';
import { viewAtPosition } from './viewTable';

export type Shortcut = { kind: 'palette' } | { kind: 'view'; view: ViewName };

type KeyPress = Pick<KeyboardEvent, 'key' | 'code' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>;

/** The digit of a key 1 to 9, by its text or, under another layout, by the physical key. */
function digitOf(event: KeyPress): number | null {
  if (/^[1-9]$/.test(event.key)) return Number(event.key);
  const physical = /^(?:Digit|Numpad)([1-9])$/.exec(event.code);
  return physical ? Number(physical[1]) : null;
}

/**
 * What a key press asks of the shell, or null. The physical key counts as well as the text, so
 * Ctrl+K and Ctrl+digit work the same under a Hebrew keyboard layout.
 */
export function shortcutOf(event: KeyPress): Shortcut | null {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return null;
  if (event.key === 'k' || event.key === 'K' || event.code === 'KeyK') return { kind: 'palette' };
  const digit = digitOf(event);
  const view = digit === null ? null : viewAtPosition(digit);
  return view ? { kind: 'view', view } : null;
}
