import type { ApiClient } from '../../../../shared/api';
import type { ChatReply } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';

type Run = (call: (client: ApiClient) => Promise<ChatReply | null>) => void;

/** What the last reply offers: to confirm what the assistant asked about, or to undo what it did. */
export function ChatActions({ reply, busy, run }: { reply: ChatReply; busy: boolean; run: Run }) {
  const confirmationId = reply.confirmationId;
  if (confirmationId !== null) {
    const kind = reply.confirmationKind ?? 'delete';
    return (
      <div class="chat-actions">
        <button type="button" class={kind === 'delete' ? 'danger' : 'primary'} disabled={busy} onClick={() => run((c) => c.chatConfirm(confirmationId, true))}>
          {t.chatConfirm[kind]}
        </button>
        <button type="button" disabled={busy} onClick={() => run((c) => c.chatConfirm(confirmationId, false))}>
          {t.chatConfirmCancel}
        </button>
      </div>
    );
  }
  const groupId = reply.groupId;
  if (groupId === null) return null;
  return (
    <div class="chat-actions">
      <button type="button" disabled={busy} onClick={() => run((c) => c.undoGroup(groupId).then(() => null))}>
        {t.undo}
      </button>
    </div>
  );
}
