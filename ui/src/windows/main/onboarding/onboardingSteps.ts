// The four steps after a sign-up, in order, and the widget choice they end with.
import type { WidgetKind, WidgetSetting } from '../../../shared/widgets';
import { onboardingWidgets } from '../../../shared/widgets';

export const onboardingSteps = ['language', 'telegram', 'calendar', 'widgets'] as const;
export type OnboardingStep = (typeof onboardingSteps)[number];

export type OnboardingWidget = (typeof onboardingWidgets)[number];

/** Each offered kind switched on exactly when chosen; the other kinds are left alone. */
export function chosenWidgets(chosen: ReadonlySet<OnboardingWidget>): Partial<Record<WidgetKind, Partial<WidgetSetting>>> {
  return Object.fromEntries(onboardingWidgets.map((kind) => [kind, { enabled: chosen.has(kind) }]));
}
