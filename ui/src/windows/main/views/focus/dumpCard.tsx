import { useEffect, useRef } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import { captureTextMax } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { Card, useBusy, useCaptureDraft } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';

/** A stray thought saved without leaving the session; there is no queue to fall back on here. */
export function DumpCard({ api, onSaved }: { api: ApiClient | null; onSaved: () => void }) {
  const { showNotice } = useActionRunner();
  // Kept by the running panel, so closing the card or opening another one keeps the text.
  const { text, setText, sent, captureKey } = useCaptureDraft('dump');
  const field = useRef<HTMLTextAreaElement>(null);
  useEffect(() => field.current?.focus(), []);

  const { busy, whileBusy } = useBusy();

  const save = (event: Event) => {
    event.preventDefault();
    return whileBusy(async () => {
      const trimmed = text.trim();
      if (trimmed === '' || !api) return;
      try {
        await api.capture(trimmed, captureKey.keyFor(trimmed));
      } catch {
        showNotice(t.actionFailed);
        return;
      }
      captureKey.forget();
      sent(trimmed);
      showNotice(t.focusDumpSaved);
      onSaved();
    });
  };

  return (
    <Card icon="🧠" title={t.focusBrainDump}>
      <form class="focus-dump" onSubmit={(event) => void save(event)}>
        <textarea
          ref={field}
          rows={3}
          dir="auto"
          value={text}
          maxLength={captureTextMax}
          placeholder={t.focusDumpPlaceholder}
          aria-label={t.focusBrainDump}
          onInput={(event) => setText(event.currentTarget.value)}
        />
        <button type="submit" class="primary" disabled={busy || text.trim() === ''}>
          {t.focusDumpSave}
        </button>
      </form>
    </Card>
  );
}
