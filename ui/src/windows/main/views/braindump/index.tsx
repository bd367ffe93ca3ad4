// The brain dump: one text, sorted by the server into tasks, reminders, events and notes, shown
// back for the user to move, remove or undo.
import { useRef, useState } from 'preact/hooks';
import { captureTextMax } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { Card, Mascot, useCaptureDraft, useSignInSeen } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import type { BraindumpViewProps } from '../viewProps';
import { gotNoAnswer } from './captureFallback';
import { DumpReviewCard } from './dumpReviewCard';
import { buildReview, type DumpReview } from './dumpReview';
import './braindump.css';

export function BraindumpView({ api, hub }: BraindumpViewProps) {
  const { showNotice } = useActionRunner();
  const { text, setText, sent, captureKey } = useCaptureDraft('dump');
  // The view's sign-in: a text handed to the hub after it has ended is still its account's.
  const typedUnder = useSignInSeen();
  const [busy, setBusy] = useState(false);
  const [review, setReview] = useState<DumpReview | null>(null);
  // Read synchronously, so Ctrl+Enter pressed twice in one tick sends once.
  const sending = useRef(false);
  const blank = text.trim() === '';

  const cleared = (trimmed: string) => {
    captureKey.forget();
    sent(trimmed);
  };

  const send = async () => {
    const trimmed = text.trim();
    if (trimmed === '' || sending.current || !api) return;
    sending.current = true;
    setBusy(true);
    const key = captureKey.keyFor(trimmed);
    try {
      const response = await api.capture(trimmed, key);
      let inboxIds = new Set<string>();
      if (response.created.some((ref) => ref.type === 'task')) {
        // The text is on the server either way; without the inbox its tasks show as tasks.
        inboxIds = await api.allTasks('inbox').then(
          (tasks) => new Set(tasks.map((task) => task.id)),
          () => inboxIds,
        );
      }
      setReview(buildReview(response, inboxIds));
      cleared(trimmed);
    } catch (failure) {
      if (!gotNoAnswer(failure)) showNotice(t.actionFailed);
      else await handOver(trimmed, key);
    } finally {
      sending.current = false;
      setBusy(false);
    }
  };

  // The hub queues the text under the same key and sends it when it can, under its own account.
  const handOver = async (trimmed: string, key: string) => {
    try {
      const outcome = await hub.capture(trimmed, key, typedUnder);
      showNotice(outcome.status === 'queued' ? t.captureQueued : outcome.reply);
      cleared(trimmed);
    } catch {
      showNotice(t.actionFailed);
    }
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' || !(event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    void send();
  };

  return (
    <section class="braindump">
      <div class="view-head">
        <div>
          <h1>{t.views.braindump}</h1>
          <p class="muted">{t.dumpLine}</p>
        </div>
        <Mascot size={56} mood="happy" />
      </div>
      <Card className="dump-input">
        <form
          onSubmit={(event) => {
            event.preventDefault();
            void send();
          }}
        >
          <label class="sr-only" for="dump-text">
            {t.views.braindump}
          </label>
          <textarea
            id="dump-text"
            rows={8}
            dir="auto"
            value={text}
            maxLength={captureTextMax}
            placeholder={t.dumpPlaceholder}
            onInput={(event) => setText(event.currentTarget.value)}
            onKeyDown={onKeyDown}
          />
          <div class="dump-actions">
            <span class="muted">{t.dumpHint}</span>
            <button type="submit" class="primary" disabled={blank || busy}>
              {busy ? t.dumpSorting : t.dumpSend}
            </button>
          </div>
        </form>
      </Card>
      {review && (
        <DumpReviewCard
          review={review}
          onChange={(update) => setReview((current) => current && update(current))}
          onClose={(captureId) => setReview((current) => (current?.response.captureId === captureId ? null : current))}
        />
      )}
    </section>
  );
}
