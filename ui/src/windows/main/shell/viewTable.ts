// The nine views: their navigation groups and icons, their shortcut positions, and how a
// stored view name reads.
import { isViewName, viewNames, type ViewName } from '../../../shared/hub';

export type NavGroup = 'main' | 'organize' | 'assistant';

/** The sidebar's groups in order; `settings` stands alone at the bottom. */
export const navGroups: readonly { key: NavGroup; views: readonly ViewName[] }[] = [
  { key: 'main', views: ['home', 'today', 'focus'] },
  { key: 'organize', views: ['tasks', 'braindump', 'inbox', 'notes'] },
  { key: 'assistant', views: ['coach'] },
];

export const viewIcons: Readonly<Record<ViewName, string>> = {
  home: '🏠',
  today: '🗓️',
  focus: '🎯',
  tasks: '✅',
  braindump: '🧠',
  inbox: '📥',
  notes: '📝',
  coach: '💬',
  settings: '⚙️',
};

/** The view of Ctrl+1 to Ctrl+9, or null for any other position. */
export function viewAtPosition(position: number): ViewName | null {
  return Number.isInteger(position) ? (viewNames[position - 1] ?? null) : null;
}

const storedAliases: Readonly<Record<string, ViewName>> = { reminders: 'tasks', chat: 'coach' };

/** A stored `mainTab`: earlier names read as their views, anything unknown as home. */
export function readStoredView(stored: string | null): ViewName {
  if (stored === null) return 'home';
  if (isViewName(stored)) return stored;
  // Stored text is anyone's: only the table's own names count, never "toString" and its kin.
  return Object.hasOwn(storedAliases, stored) ? (storedAliases[stored] ?? 'home') : 'home';
}
