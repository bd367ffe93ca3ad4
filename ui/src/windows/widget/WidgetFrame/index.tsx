// The frame of the six card widgets: a head with the widget's name, which opens its view in the
// main window, and a menu button that opens the settings; the whole frame moves the window.
import type { ComponentChildren } from 'preact';
import type { Hub } from '../../../shared/hub';
import { dictionary } from '../../../shared/i18n';
import { widgetViewMap, type WidgetKind, type WidgetSize } from '../../../shared/widgets';
import { dragRegion } from '../../../surfaces/widgetWindow';
import { kindIcons } from '../widgetKind';
import './WidgetFrame.css';

export type WidgetFrameProps = { kind: WidgetKind; hub: Hub; size: WidgetSize; children?: ComponentChildren };

export function WidgetFrame({ kind, hub, size, children }: WidgetFrameProps) {
  // Opening the main window is not awaited; its failure is not shown.
  const openMain = (view: Parameters<Hub['openMain']>[0]['view']) => void hub.openMain({ view }).catch(() => undefined);
  return (
    <div class={`wframe size-${size}`} {...dragRegion}>
      <header class="wframe-head" {...dragRegion}>
        <button type="button" class="wframe-title" title={dictionary.widgetOpenApp} onClick={() => openMain(widgetViewMap[kind])}>
          <span aria-hidden="true">{kindIcons[kind]}</span> {dictionary.widgetNames[kind]}
        </button>
        <button
          type="button"
          class="ghost icon wframe-menu"
          aria-label={dictionary.widgetSettings}
          title={dictionary.widgetSettings}
          onClick={() => openMain('settings')}
        >
          ⋯
        </button>
      </header>
      <div class="wframe-body">{children}</div>
    </div>
  );
}
