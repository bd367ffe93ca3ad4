import type { ApiClient } from '../../../../shared/api';
import { captureTextMax } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { Card, useBusy, useCaptureDraft } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { SeeAll } from './seeAll';

/** A quick dump from home: the assistant's reply shows as a notice; the review is the brain dump view's. */
export function DumpCard({ api }: { api: ApiClient | null }) {
  const { showNotice } = useActionRunner();
  const { text, setText, sent, captureKey } = useCaptureDraft('dump');
  const { busy, whileBusy } = useBusy();

  const send = (event: Event) => {
    event.preventDefault();
    return whileBusy(async () => {
      const trimmed = text.trim();
      if (trimmed === '' || !api) return;
      try {
        const { reply } = await api.capture(trimmed, captureKey.keyFor(trimmed));
        captureKey.forget();
        sent(trimmed);
        showNotice(reply);
      } catch {
        showNotice(t.actionFailed);
      }
    });
  };

  return (
    <Card icon="🧠" title={t.views.braindump} className="dump-card" action={<SeeAll view="braindump" />}>
      <p class="muted card-line">{t.dumpLine}</p>
      <form class="dump-mini" onSubmit={(event) => void send(event)}>
        <textarea
          rows={3}
          dir="auto"
          value={text}
          maxLength={captureTextMax}
          placeholder={t.dumpPlaceholder}
          aria-label={t.views.braindump}
          onInput={(event) => setText(event.currentTarget.value)}
        />
        <button type="submit" class="primary" disabled={busy || text.trim() === ''}>
          {t.dumpSend}
        </button>
      </form>
    </Card>
  );
}
