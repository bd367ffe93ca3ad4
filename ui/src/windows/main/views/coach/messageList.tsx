import type { ChatMessages } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { formatTime } from '../../../../shared/time';

type Message = ChatMessages['items'][number];

/** The history in the server's order; the text being sent and a thinking line follow it. */
export function MessageList({ messages, pending }: { messages: readonly Message[]; pending: string | null }) {
  return (
    <ul class="messages">
      {messages.map((message) => (
        <li key={message.id} class={`message ${message.role}`}>
          <span class="text" dir="auto">
            {message.text}
          </span>
          <span class="time ltr">{formatTime(message.createdAt)}</span>
        </li>
      ))}
      {pending !== null && (
        <>
          <li class="message user">
            <span class="text" dir="auto">
              {pending}
            </span>
          </li>
          <li class="message assistant muted">{t.chatThinking}</li>
        </>
      )}
    </ul>
  );
}
