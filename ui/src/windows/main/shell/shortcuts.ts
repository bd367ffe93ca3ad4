// The shell's keyboard shortcuts: Ctrl (or Meta) with K for the palette, with 1 to 9 for the views.
import type { ViewName } from '../../../shared/hub';
import { viewAtPosition } from './viewTable';

export type Shortcut = { kind: 'palette' } | { kind: 'view'; view: ViewName };

type KeyPress = Pick<KeyboardEvent, 'key' | 'code' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>;

/**
 * The character the key press stands for. The layout's own key wins when it is a Latin letter or
 * a digit, so Dvorak's T stays T; only a key that gives no such character (a Hebrew letter, an
 * accented digit key) is read by its place on the keyboard. Keypad keys are never read by place:
 * with NumLock off they are arrows and Home or End, and Ctrl+arrow must keep moving by words.
 */
function layoutKey(event: Pick<KeyboardEvent, 'key' | 'code'>): string | null {
  if (/^[A-Za-z0-9]$/.test(event.key)) return event.key.toLowerCase();
  const physical = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(event.code);
  if (!physical) return null;
  return (physical[1] ?? physical[2] ?? '').toLowerCase();
}

/** What a key press asks of the shell, or null. */
export function shortcutOf(event: KeyPress): Shortcut | null {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return null;
  const key = layoutKey(event);
  if (key === 'k') return { kind: 'palette' };
  const view = key !== null && /^[1-9]$/.test(key) ? viewAtPosition(Number(key)) : null;
  return view ? { kind: 'view', view } : null;
}
