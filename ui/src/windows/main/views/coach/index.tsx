// The coach: the chat with the assistant, its confirmations and undo, and questions handed over
// from the palette or the focus view.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import { chatTextMax, type ChatReply } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { Mascot, useBusy, useDraft, useLoader } from '../../../../surfaces/kit';
import { LoadState } from '../../frame/loadState';
import type { CoachViewProps } from '../viewProps';
import { ChatActions } from './chatActions';
import { MessageList } from './messageList';
import './coach.css';

export const chatHistoryLimit = 50;

export function CoachView({ api, opening, onChanged, onOpeningSent }: CoachViewProps) {
  const history = useLoader(api, (client) => client.chatMessages(chatHistoryLimit), 0);
  const { text: input, setText: setInput, failed: unsent } = useDraft('message');
  const [pending, setPending] = useState<string | null>(null);
  const [lastReply, setLastReply] = useState<ChatReply | null>(null);
  const [failed, setFailed] = useState(false);
  // One exchange at a time, checked at the click itself, until its reply is on screen: a
  // confirmation or an undo clicked twice goes once.
  const { busy, whileBusy } = useBusy();
  const lastOpening = useRef<string | null>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const endRef = useRef<HTMLDivElement>(null);
  const messages = history.data?.items ?? [];

  /** Runs one exchange, showing `asked` as pending meanwhile; resolves whether it went through. */
  const exchange = async (client: ApiClient, call: (client: ApiClient) => Promise<ChatReply | null>, asked: string | null = null): Promise<boolean> => {
    let through = false;
    await whileBusy(async () => {
      setFailed(false);
      if (asked !== null) {
        setLastReply(null);
        setPending(asked);
      }
      try {
        setLastReply(await call(client));
        onChanged();
        through = true;
      } catch {
        setFailed(true);
      } finally {
        setPending(null);
        history.reload();
      }
    });
    return through;
  };

  /** Sends a text; resolves whether it went through (false also when it could not go now). */
  const send = async (text: string): Promise<boolean> => {
    if (text === '' || !api) return false;
    return exchange(api, (client) => client.chat(text), text);
  };

  // A question handed over while another exchange runs waits for it to end. The same question
  // handed over again is dropped at once: kept, it would go out unasked when the view comes back.
  useEffect(() => {
    if (!api || !opening || busy) return;
    onOpeningSent();
    if (opening === lastOpening.current) return;
    lastOpening.current = opening;
    void send(opening);
  }, [api, opening, busy]);

  useEffect(() => inputRef.current?.focus(), []);

  // Follow the conversation to its newest line. The history holds at most the latest messages,
  // so their number stops changing once it is full: the last message says what is new.
  const lastMessage = messages[messages.length - 1]?.id ?? null;
  useEffect(() => {
    endRef.current?.scrollIntoView?.({ block: 'end' });
  }, [lastMessage, pending]);

  const submit = async (event: Event) => {
    event.preventDefault();
    const text = input.trim();
    if (text === '' || busy) return;
    setInput('');
    // A text that did not go through comes back to the field, unless something new is typed there.
    if (!(await send(text))) unsent(text);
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
        {api && lastReply && <ChatActions reply={lastReply} busy={busy} run={(call) => void exchange(api, call)} />}
        {failed && <p class="muted">{t.actionFailed}</p>}
        <div ref={endRef} />
      </div>
      {!busy && (
        <div class="coach-suggestions" role="group" aria-label={t.coachSuggestionsLabel}>
          {t.coachSuggestions.map((text) => (
            <button type="button" class="chip" key={text} onClick={() => void send(text)}>
              {text}
            </button>
          ))}
        </div>
      )}
      <form class="chat-input" onSubmit={(event) => void submit(event)}>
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
        <button type="submit" class="primary" disabled={input.trim() === '' || busy}>
          {t.chatSend}
        </button>
      </form>
    </section>
  );
}
