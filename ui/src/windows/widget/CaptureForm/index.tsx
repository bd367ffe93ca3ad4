// The capture field of the capture and brain dump widgets. Every text goes through the hub, which
// queues what the server cannot take now; a text the hub refuses stays in the field.
import { useState } from 'preact/hooks';
import type { Hub } from '../../../shared/hub';
import { dictionary } from '../../../shared/i18n';
import { useBusy, useCaptureDraft, useSignInSeen } from '../../../surfaces/kit';
import './CaptureForm.css';

export type CaptureFormProps = { hub: Hub; multiline: boolean; placeholder: string };

export function CaptureForm({ hub, multiline, placeholder }: CaptureFormProps) {
  const { text, setText, sent, captureKey: keys } = useCaptureDraft('capture');
  const typedUnder = useSignInSeen();
  const [status, setStatus] = useState<string | null>(null);
  // One send at a time: a second Enter while the text is on its way sends nothing. The field
  // stays open, so what is typed meanwhile is kept for the next send.
  const { busy, whileBusy } = useBusy();

  const send = () =>
    whileBusy(async () => {
      const trimmed = text.trim();
      if (!trimmed) return;
      setStatus(dictionary.captureSending);
      try {
        // The same key for every attempt at this text, so the hub and the server see one capture.
        const outcome = await hub.capture(trimmed, keys.keyFor(trimmed), typedUnder);
        keys.forget();
        sent(trimmed);
        setStatus(outcome.status === 'sent' ? outcome.reply : dictionary.captureQueued);
      } catch {
        setStatus(dictionary.actionFailed);
      }
    });

  const field = {
    value: text,
    placeholder,
    'aria-label': placeholder,
    // Typed text takes its direction from its content; an empty field, and so its placeholder,
    // reads in the page's direction.
    dir: text === '' ? undefined : ('auto' as const),
    onInput: (e: Event) => setText((e.currentTarget as HTMLInputElement | HTMLTextAreaElement).value),
  };
  return (
    <form
      class="wcapture"
      onSubmit={(e) => {
        e.preventDefault();
        void send();
      }}
    >
      {multiline ? (
        <textarea
          {...field}
          rows={3}
          onKeyDown={(e) => {
            if (e.key !== 'Enter' || !(e.ctrlKey || e.metaKey)) return;
            e.preventDefault();
            void send();
          }}
        />
      ) : (
        <input type="text" {...field} />
      )}
      <button type="submit" class="primary" aria-label={dictionary.dumpSend} title={dictionary.dumpSend} disabled={busy || text.trim() === ''}>
        ➜
      </button>
      {status !== null && (
        <p class="wmuted wstatus" dir="auto">
          {status}
        </p>
      )}
    </form>
  );
}
