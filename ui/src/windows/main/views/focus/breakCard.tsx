import { dictionary as t } from '../../../../shared/i18n';
import { formatDuration } from '../../../../shared/time';
import { Card } from '../../../../surfaces/kit';

/** Five minutes away from the work; the card gives way by itself when they are over. */
export function BreakCard({ until, now, onEnd }: { until: number; now: Date; onEnd: () => void }) {
  const seconds = Math.max(0, Math.round((until - now.getTime()) / 1000));
  return (
    <Card icon="☕" title={t.focusBreakTitle} className="focus-break">
      <div class="focus-time ltr" role="timer" aria-live="off">
        {formatDuration(seconds)}
      </div>
      <p class="muted">{t.focusBreakLine}</p>
      <button type="button" onClick={onEnd}>
        {t.focusBreakEnd}
      </button>
    </Card>
  );
}
