// The now/next bar: the current item with its counter and actions, the next item below it, and
// in their place an open reminder, a focus question, the running focus or the offline line.
import { useEffect, useRef } from 'preact/hooks';
import type { HubState } from '../../../shared/hub';
import { dictionary } from '../../../shared/i18n';
import { displayMode } from '../../../shared/live/liveState';
import type { NextLineParts } from '../../../shared/time';
import type { WidgetSize } from '../../../shared/widgets';
import { dragRegion } from '../../../surfaces/widgetWindow';
import { BarButtons } from './BarButtons';
import { barView } from './barView';
import type { BarCallbacks } from './types';
import { useBarActions } from './useBarActions';
import './NowNextBar.css';

/**
 * The line under the headline. When room is short only the next item's title gives way, inside
 * its own direction, so a title in the other script keeps its beginning.
 */
function NextLine({ next }: { next: string | NextLineParts }) {
  if (typeof next === 'string') {
    return (
      <span class="next" {...dragRegion}>
        <span class="next-fits">{next}</span>
      </span>
    );
  }
  return (
    <span class="next" {...dragRegion}>
      <span>{next.label}</span>{' '}
      <bdi class="next-fits" dir="auto">
        {next.title}
      </bdi>
      {next.when !== '' && (
        <>
          {' '}
          <span>{next.when}</span>
        </>
      )}
    </span>
  );
}

export type NowNextBarProps = BarCallbacks & { state: HubState; now: Date; size?: WidgetSize };

export function NowNextBar({ state, now, size = 'medium', ...callbacks }: NowNextBarProps) {
  const mode = displayMode(state.live, now.getTime());
  const report = useRef(callbacks.onModeChange);
  report.current = callbacks.onModeChange;
  useEffect(() => report.current(mode), [mode]);
  const { choices, busy, act } = useBarActions(callbacks);
  const view = barView(state, mode, now, choices);
  const title = (text: string) => (
    <button type="button" class="widget-text title" dir="auto" title={text} onClick={callbacks.onOpenMain}>
      {text}
    </button>
  );
  // A new pulse makes a new root, which plays its one-shot animation again.
  return (
    <div key={state.live.pulse} class={`widget mode-${mode} size-${size}`} {...dragRegion}>
      {view.layout === 'notPaired' && (
        <button type="button" class="widget-text link" onClick={callbacks.onOpenMain}>
          {dictionary.notPaired}
        </button>
      )}
      {view.layout === 'focus' && (
        <>
          <div class="row top" {...dragRegion}>
            {title(view.title)}
            <BarButtons buttons={view.buttons} busy={busy} onAct={act} />
          </div>
          <div class="focus-timer ltr" {...dragRegion}>
            {view.timer}
          </div>
        </>
      )}
      {view.layout === 'general' && (
        <>
          <div class="row top" {...dragRegion}>
            {title(view.headline)}
            {view.counter && <span class={`timer ltr timer-${view.counter.kind}`}>{view.counter.text}</span>}
          </div>
          <div class="row bottom" {...dragRegion}>
            <NextLine next={view.next} />
            {view.buttons.length > 0 && <BarButtons buttons={view.buttons} busy={busy} onAct={act} />}
          </div>
        </>
      )}
    </div>
  );
}
