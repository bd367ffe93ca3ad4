import type { NowItem, NowNext } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { formatTime } from '../../../../shared/time';
import { Card } from '../../../../surfaces/kit';
import { useNavigation } from '../../frame/navigation';
import { useBusyAction } from '../useBusy';

/**
 * The live snapshot's current item with its actions, and what comes next. The actions go through
 * the hub, which puts the answer's snapshot in place before it replies: the card has moved on
 * when its buttons take clicks again, so a second Done never reaches a task the user has not seen.
 */
export function NowNextCard({ nowNext }: { nowNext: NowNext | null }) {
  const { busy, run } = useBusyAction();
  const { go } = useNavigation();
  const current = nowNext?.now ?? null;
  const next = nowNext?.next ?? null;
  const time = current?.leaveAt ?? current?.startsAt ?? null;

  const startFocus = async () => {
    if (await run((_api, hub) => hub.nowAction({ action: 'start_focus' }))) go('focus');
  };

  return (
    <Card icon="➡️" title={t.widgetNames.nownext} className="nownext-card">
      <div class="nownext-now">
        <span class="nownext-title" dir="auto">
          {current?.title ?? t.nothingNow}
        </span>
        {time && <span class="chip ltr">{formatTime(time)}</span>}
      </div>
      {current?.kind === 'task' && (
        <div class="nownext-actions">
          <button type="button" class="primary" disabled={busy} onClick={() => run((_api, hub) => hub.nowAction({ action: 'done' }))}>
            ✓ {t.btnDone}
          </button>
          <button type="button" disabled={busy} onClick={startFocus}>
            🎯 {t.btnFocus}
          </button>
        </div>
      )}
      {next && <NextLine item={next} />}
    </Card>
  );
}

function NextLine({ item }: { item: NowItem }) {
  return (
    <p class="nownext-next">
      <span class="muted">{t.next}</span>
      <span dir="auto">{item.title}</span>
      {item.startsAt && <span class="chip ltr">{formatTime(item.startsAt)}</span>}
    </p>
  );
}
