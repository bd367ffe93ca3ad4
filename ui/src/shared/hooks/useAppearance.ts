import { useLayoutEffect } from 'preact/hooks';
import { applyAppearance, defaultAppearance, type Appearance } from '../design/appearance';

/** The appearance in force, marked on the document before the render is painted. */
export function useAppearance(state: { appearance?: Appearance | null } | null | undefined): Appearance {
  const appearance = state?.appearance ?? defaultAppearance;
  useLayoutEffect(() => applyAppearance({ theme: appearance.theme, motion: appearance.motion }), [appearance.theme, appearance.motion]);
  return appearance;
}
