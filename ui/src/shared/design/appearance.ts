// The user's appearance preferences and their marks on the document root.
import { isOneOf, isRecord } from '../untyped';

export const themeOptions = ['system', 'light', 'dark'] as const;
export const motionOptions = ['system', 'reduce', 'full'] as const;
export type ThemeOption = (typeof themeOptions)[number];
export type MotionOption = (typeof motionOptions)[number];

export type Appearance = { theme: ThemeOption; motion: MotionOption; mascot: boolean };

/** `system` follows the operating system, which the absence of the root attribute expresses. */
export const defaultAppearance: Readonly<Appearance> = Object.freeze({ theme: 'system', motion: 'system', mascot: true });

function parseObject(text: string | null | undefined): Record<string, unknown> {
  if (!text) return {};
  try {
    const value: unknown = JSON.parse(text);
    return isRecord(value) ? value : {};
  } catch {
    return {};
  }
}

/** The stored record made whole; each field judged on its own, so one bad field keeps the rest. */
export function parseAppearance(text?: string | null): Appearance {
  const stored = parseObject(text);
  return {
    theme: isOneOf(themeOptions, stored.theme) ? stored.theme : defaultAppearance.theme,
    motion: isOneOf(motionOptions, stored.motion) ? stored.motion : defaultAppearance.motion,
    mascot: typeof stored.mascot === 'boolean' ? stored.mascot : defaultAppearance.mascot,
  };
}

function documentRoot(): Element | null {
  return typeof document === 'undefined' ? null : document.documentElement;
}

function mark(target: Element, attribute: string, value: string): void {
  if (value === 'system') target.removeAttribute(attribute);
  else target.setAttribute(attribute, value);
}

/** Sets `data-theme` and `data-motion`, or removes them for `system`; the mascot is not a mark. */
export function applyAppearance(appearance: Pick<Appearance, 'theme' | 'motion'>, target: Element | null = documentRoot()): void {
  if (!target) return;
  mark(target, 'data-theme', appearance.theme);
  mark(target, 'data-motion', appearance.motion);
}
