// The fixed data of the desktop widgets: kinds, sizes, layers, defaults, labels and window sizes.
import { isOneOf, isRecord } from '../untyped';

export const WidgetKind = ['nownext', 'today', 'focus', 'capture', 'braindump', 'checkin', 'reminder'] as const;
export const WidgetSize = ['compact', 'medium', 'expanded'] as const;
/** `top` stays above other windows, `desktop` below them. */
export const WidgetLayer = ['top', 'desktop'] as const;

export type WidgetKind = (typeof WidgetKind)[number];
export type WidgetSize = (typeof WidgetSize)[number];
export type WidgetLayer = (typeof WidgetLayer)[number];

export type WidgetSetting = { enabled: boolean; size: WidgetSize; layer: WidgetLayer };
export type WidgetSettings = Record<WidgetKind, WidgetSetting>;

/** The kinds offered during onboarding, in the order offered. */
export const onboardingWidgets = ['today', 'focus', 'capture'] as const satisfies readonly WidgetKind[];

export const defaultWidgetSettings: Readonly<Record<WidgetKind, Readonly<WidgetSetting>>> = {
  nownext: { enabled: true, size: 'medium', layer: 'top' },
  today: { enabled: false, size: 'medium', layer: 'desktop' },
  focus: { enabled: false, size: 'medium', layer: 'desktop' },
  capture: { enabled: false, size: 'compact', layer: 'desktop' },
  braindump: { enabled: false, size: 'medium', layer: 'desktop' },
  checkin: { enabled: false, size: 'compact', layer: 'desktop' },
  reminder: { enabled: false, size: 'medium', layer: 'top' },
};

/** The main-window view each widget opens from its title. */
export const widgetViewMap = {
  nownext: 'home',
  today: 'today',
  focus: 'focus',
  capture: 'braindump',
  braindump: 'braindump',
  checkin: 'home',
  reminder: 'tasks',
} as const satisfies Record<WidgetKind, string>;

type PixelSize = { readonly width: number; readonly height: number };
const px = (width: number, height: number): PixelSize => ({ width, height });

// Logical pixels, width x height.
const pixelSizes: Readonly<Record<WidgetKind, Readonly<Record<WidgetSize, PixelSize>>>> = {
  nownext: { compact: px(300, 84), medium: px(340, 110), expanded: px(380, 150) },
  today: { compact: px(260, 130), medium: px(300, 230), expanded: px(340, 340) },
  focus: { compact: px(250, 120), medium: px(300, 250), expanded: px(340, 360) },
  capture: { compact: px(320, 104), medium: px(360, 150), expanded: px(380, 240) },
  braindump: { compact: px(280, 150), medium: px(320, 230), expanded: px(380, 330) },
  checkin: { compact: px(300, 104), medium: px(360, 190), expanded: px(460, 280) },
  reminder: { compact: px(280, 120), medium: px(320, 180), expanded: px(360, 230) },
};

export function widgetPixelSize(kind: WidgetKind, size: WidgetSize): { width: number; height: number } {
  const { width, height } = pixelSizes[kind][size];
  return { width, height };
}

/** The window label of a kind; these seven are exactly the widget labels the permissions grant. */
export function widgetLabel(kind: WidgetKind): string {
  return kind === 'nownext' ? 'widget' : `widget-${kind}`;
}

function asRecord(value: unknown): Record<string, unknown> {
  return isRecord(value) ? value : {};
}

function parseJsonObject(text: string | null | undefined): Record<string, unknown> {
  if (!text) return {};
  try {
    return asRecord(JSON.parse(text));
  } catch {
    return {};
  }
}

/** Normalises one kind's stored entry field by field; a bad field falls back to its default. */
function normaliseWidgetSetting(kind: WidgetKind, entry: unknown): WidgetSetting {
  const stored = asRecord(entry);
  const fallback = defaultWidgetSettings[kind];
  return {
    enabled: typeof stored.enabled === 'boolean' ? stored.enabled : fallback.enabled,
    size: isOneOf(WidgetSize, stored.size) ? stored.size : fallback.size,
    layer: isOneOf(WidgetLayer, stored.layer) ? stored.layer : fallback.layer,
  };
}

/** Reads the stored widget settings: always all seven kinds, damaged parts at their defaults. */
export function parseWidgets(text: string | null | undefined): WidgetSettings {
  const stored = parseJsonObject(text);
  const settings = {} as WidgetSettings;
  for (const kind of WidgetKind) {
    settings[kind] = normaliseWidgetSetting(kind, Object.hasOwn(stored, kind) ? stored[kind] : undefined);
  }
  return settings;
}
