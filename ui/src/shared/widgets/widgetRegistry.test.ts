import { describe, expect, it } from 'vitest';
import { defaultWidgetSettings, parseWidgets, type WidgetSettings, WidgetKind, widgetLabel, widgetPixelSize, widgetViewMap } from './widgetRegistry';

const defaults = (): WidgetSettings => structuredClone(defaultWidgetSettings) as WidgetSettings;

describe('parseWidgets', () => {
  it.each([
    ['nothing', undefined],
    ['null', null],
    ['an empty text', ''],
    ['the JSON text null', 'null'],
    ['unparseable text', '{"today":'],
    ['a JSON array', '[1,2]'],
    ['a JSON number', '42'],
  ])('gives the full default table for %s', (_case, text) => {
    expect(parseWidgets(text)).toEqual(defaults());
  });

  it('fills every kind not stored with its defaults', () => {
    const expected = defaults();
    expected.today = { enabled: true, size: 'medium', layer: 'desktop' };
    expect(parseWidgets('{"today":{"enabled":true}}')).toEqual(expected);
  });

  it('keeps each valid field and replaces each invalid one by the default', () => {
    const parsed = parseWidgets('{"today":{"enabled":"true","size":"huge","layer":"top"},"focus":{"enabled":true,"size":"expanded","layer":"sky"}}');
    expect(parsed.today).toEqual({ enabled: false, size: 'medium', layer: 'top' });
    expect(parsed.focus).toEqual({ enabled: true, size: 'expanded', layer: 'desktop' });
  });

  it.each([
    ['an entry that is null', '{"checkin":null}'],
    ['an entry that is a list', '{"checkin":[true]}'],
    ['an entry that is text', '{"checkin":"on"}'],
  ])('counts %s as empty', (_case, text) => {
    expect(parseWidgets(text).checkin).toEqual(defaultWidgetSettings.checkin);
  });

  it('always yields exactly the seven kinds, in order, and drops unknown ones', () => {
    const parsed = parseWidgets('{"weather":{"enabled":true},"__proto__":{"enabled":true},"reminder":{"enabled":true}}');
    expect(Object.keys(parsed)).toEqual([...WidgetKind]);
    expect(parsed.reminder.enabled).toBe(true);
    expect(parsed.nownext).toEqual(defaultWidgetSettings.nownext);
  });

  it('gives a fresh table that callers may change without touching the defaults', () => {
    const parsed = parseWidgets(null);
    parsed.nownext.enabled = false;
    expect(defaultWidgetSettings.nownext.enabled).toBe(true);
  });
});

describe('registry tables', () => {
  it.each([
    ['nownext', 'widget', 'home', true, 'medium', 'top'],
    ['today', 'widget-today', 'today', false, 'medium', 'desktop'],
    ['focus', 'widget-focus', 'focus', false, 'medium', 'desktop'],
    ['capture', 'widget-capture', 'braindump', false, 'compact', 'desktop'],
    ['braindump', 'widget-braindump', 'braindump', false, 'medium', 'desktop'],
    ['checkin', 'widget-checkin', 'home', false, 'compact', 'desktop'],
    ['reminder', 'widget-reminder', 'tasks', false, 'medium', 'top'],
  ] as const)('%s: label %s, opens %s, defaults %s %s %s', (kind, label, view, enabled, size, layer) => {
    expect(widgetLabel(kind)).toBe(label);
    expect(widgetViewMap[kind]).toBe(view);
    expect(defaultWidgetSettings[kind]).toEqual({ enabled, size, layer });
  });

  it.each([
    ['nownext', [300, 84], [340, 110], [380, 150]],
    ['today', [260, 130], [300, 230], [340, 340]],
    ['focus', [250, 120], [300, 250], [340, 360]],
    ['capture', [320, 104], [360, 150], [380, 240]],
    ['braindump', [280, 150], [320, 230], [380, 330]],
    ['checkin', [300, 104], [360, 190], [460, 280]],
    ['reminder', [280, 120], [320, 180], [360, 230]],
  ] as const)('%s window sizes', (kind, compact, medium, expanded) => {
    const size = ([width, height]: readonly [number, number]) => ({ width, height });
    expect(widgetPixelSize(kind, 'compact')).toEqual(size(compact));
    expect(widgetPixelSize(kind, 'medium')).toEqual(size(medium));
    expect(widgetPixelSize(kind, 'expanded')).toEqual(size(expanded));
  });
});
