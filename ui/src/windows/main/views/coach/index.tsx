// The coach: the chat with the assistant, its confirmations and undo, and questions handed over
// from the palette or the focus view.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import { chatTextMax, type ChatReply } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { Mascot, useLoader } from '../../../../surfaces/kit';
import { LoadState } from '../../frame/loadState';
import type { CoachViewProps } from '../viewProps';
import { ChatActions } from './chatActions';
import { MessageList } from './messageList';
import './coach.css';

export const chatHistoryLimit = 50;

export function CoachView({ api, opening, onChanged, onOpeningSent }: CoachViewProps) {
  const history = useLoader(api, (client) => client.chatMessages(chatHistoryLimit), 0);
  const [input, setInput] = useState('');
  const [pending, setPending] = useState<string | null>(null);
  const [lastReply, setLastReply] = useState<ChatReply | null>(null);
  const [failed, setFailed] = useState(false);
  // Read synchronously, so two sends in one tick cannot both pass the one-at-a-time check.
  const pendingNow = useRef<string | null>(null);
  const lastOpening = useRef<string | null>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const endRef = useRef<HTMLDivElement>(null);
  const messages = history.data?.items ?? [];

  const exchange = async (client: ApiClient, call: (client: ApiClient) => Promise<ChatReply | null>) => {
    setFailed(false);
    try {
      setLastReply(await call(client));
      onChanged();
    } catch {
      setFailed(true);
    } finally {
      pendingNow.current = null;
      setPending(null);
      history.reload();
    }
  };

  const send = (text: string) => {
    if (text === '' || pendingNow.current !== null || !api) return;
    pendingNow.current = text;
    setLastReply(null);
    setPending(text);
    void exchange(api, (client) => client.chat(text));
  };

  // A question handed over while another exchange runs waits for it to end.
  useEffect(() => {
    if (!api || !opening || opening === lastOpening.current || pending !== null) return;
    lastOpening.current = opening;
    onOpeningSent();
    send(opening);
  }, [api, opening, pending]);

  useEffect(() => inputRef.current?.focus(), []);

  useEffect(() => {
    endRef.current?.scrollIntoView?.({ block: 'end' });
  }, [messages.length, pending]);

  const submit = (event: Event) => {
    event.preventDefault();
    const text = input.trim();
    if (text === '' || pending !== null) return;
    setInput('');
    send(text);
  };

  return (
    <section class="chat">
      <div class="view-head coach-head">
        <Mascot size={52} />
        <div>
          <h1>{t.views.coach}</h1>
          <p class="muted">{t.coachLine}</p>
        </div>
      </div>
      <div class="chat-scroll">
        <LoadState
          loading={history.loading}
          failed={history.failed}
          empty={messages.length === 0 && pending === null}
          emptyText={t.chatEmpty}
        />
        <MessageList messages={messages} pending={pending} />
        {api && lastReply && <ChatActions reply={lastReply} run={(call) => exchange(api, call)} />}
        {failed && <p class="muted">{t.actionFailed}</p>}
        <div ref={endRef} />
      </div>
      {pending === null && (
        <div class="coach-suggestions" role="group" aria-label={t.coachSuggestionsLabel}>
          {t.coachSuggestions.map((text) => (
            <button type="button" class="chip" key={text} onClick={() => send(text)}>
              {text}
            </button>
          ))}
        </div>
      )}
      <form class="chat-input" onSubmit={submit}>
        <input
          ref={inputRef}
          type="text"
          dir="auto"
          value={input}
          maxLength={chatTextMax}
          placeholder={t.chatPlaceholder}
          aria-label={t.chatPlaceholder}
          onInput={(event) => setInput(event.currentTarget.value)}
        />
        <button type="submit" class="primary" disabled={input.trim() === '' || pending !== null}>
          {t.chatSend}
        </button>
      </form>
    </section>
  );
}
