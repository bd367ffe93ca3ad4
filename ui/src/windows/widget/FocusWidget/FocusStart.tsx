import type { ComponentChildren } from 'preact';
import type { NowItem } from '../../../shared/contract';
import type { Hub } from '../../../shared/hub';
import { dictionary } from '../../../shared/i18n';
import { focusLengthOptions } from '../../../shared/time';
import type { WidgetSize } from '../../../shared/widgets';
import { Mascot } from '../../../surfaces/kit';

type FocusStartProps = {
  item: NowItem | null;
  size: WidgetSize;
  hub: Hub;
  run: (call: () => Promise<unknown>) => Promise<void>;
  /** An action is on its way: the lengths take no click. */
  busy: boolean;
  failure: ComponentChildren;
};

/** No focus running: the current task and the lengths to start one on it. */
export function FocusStart({ item, size, hub, run, busy, failure }: FocusStartProps) {
  const task = item?.kind === 'task' ? item : null;
  const options = focusLengthOptions(task?.estimateMin ?? null);
  return (
    <>
      {size === 'expanded' && (
        <div class="wmascot">
          <Mascot size={72} />
        </div>
      )}
      <span class="wtext" dir="auto">
        {task?.title ?? dictionary.focusCardNothing}
      </span>
      {size !== 'compact' && <p class="wmuted">{dictionary.focusOneStep}</p>}
      <div class="wbuttons">
        {(size === 'compact' ? options.slice(0, 1) : options).map(({ minutes, estimate }, i) => (
          <button
            key={minutes}
            type="button"
            class={i === 0 ? 'primary' : undefined}
            disabled={!task || busy}
            onClick={() => run(() => hub.nowAction({ action: 'start_focus', minutes }))}
          >
            {dictionary.focusMinutes(minutes, estimate)}
          </button>
        ))}
      </div>
      {failure}
    </>
  );
}
