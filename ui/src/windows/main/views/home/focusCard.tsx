import { useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import type { NowNext } from '../../../../shared/contract';
import { useNow } from '../../../../shared/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { focusLengthOptions, formatDuration } from '../../../../shared/time';
import { Card, Ring, focusProgress, useLoader } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { useNavigation } from '../../frame/navigation';
import { useBusy } from '../useBusy';

const defaultMinutes = 25;

/** The running session's countdown, or a quick start on the current task; it ticks every second. */
export function FocusCard({ api, reloadKey, nowNext }: { api: ApiClient | null; reloadKey: number; nowNext: NowNext | null }) {
  const now = useNow(1000);
  const { runAction } = useActionRunner();
  const { go } = useNavigation();
  const { busy, whileBusy } = useBusy();
  const [minutes, setMinutes] = useState(defaultMinutes);
  const current = useLoader(api, (client) => client.focusCurrent(), `${reloadKey}|${nowNext?.focus?.sessionId ?? ''}`);
  const candidate = nowNext?.now?.kind === 'task' ? nowNext.now : null;
  const running = current.data?.session && current.data.session.endedAt === null ? current.data.session : null;
  const progress = running ? focusProgress(running.startedAt, running.plannedEndAt, now) : null;
  const lengths = focusLengthOptions(candidate?.estimateMin ?? null);

  const start = () =>
    whileBusy(async () => {
      if (!candidate) return;
      // The session is for the task the card shows, so that its Done completes that task.
      const taskId = candidate.id;
      if (await runAction((client) => client.startFocus({ taskId, minutes }))) go('focus');
    });

  return (
    <Card icon="🎯" title={t.focusCardTitle} className="focus-card">
      <div class="focus-card-body">
        <Ring value={progress?.fraction ?? 0} size={120} stroke={10}>
          <span class="focus-card-time ltr">{formatDuration(progress?.remainingSec ?? minutes * 60)}</span>
        </Ring>
        <div class="focus-card-text">
          <div class="focus-card-task" dir="auto">
            {running?.title ?? candidate?.title ?? t.focusCardNothing}
          </div>
          <p class="muted">{t.focusOneStep}</p>
        </div>
      </div>
      {running ? (
        <button type="button" class="primary wide" onClick={() => go('focus')}>
          {t.focusCardOpen}
        </button>
      ) : (
        <>
          <button type="button" class="primary wide" disabled={!candidate || busy} onClick={start}>
            {t.focusStart(minutes)}
          </button>
          <div class="presets" role="radiogroup" aria-label={t.focusLengthLabel} data-count={lengths.length}>
            {lengths.map((option) => (
              <button
                type="button"
                key={option.minutes}
                role="radio"
                aria-checked={option.minutes === minutes}
                class={option.minutes === minutes ? 'preset on' : 'preset'}
                onClick={() => setMinutes(option.minutes)}
              >
                {t.focusMinutes(option.minutes, option.estimate)}
              </button>
            ))}
          </div>
        </>
      )}
    </Card>
  );
}
