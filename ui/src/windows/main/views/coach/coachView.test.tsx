// @vitest-environment happy-dom
import { useState } from 'preact/hooks';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ChatMessages, ChatReply } from '../../../../shared/contract';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { byText, click, type } from '../testing/dom';
import { deferred, stubbedView, submit, type Deferred, type Stubbed } from '../testing/stubbedView';
import { CoachView } from './index';

const en = recordOf('en');
const id = (n: number) => `01HV${String(n).padStart(22, '0')}`;
const reply = (over: Partial<ChatReply> = {}): ChatReply => ({ reply: 'Sure.', groupId: null, confirmationId: null, confirmationKind: null, ...over });
const noMessages: ChatMessages = { items: [] };

let view: Stubbed;
let handOver: (text: string) => void;
let showCoach: (shown: boolean) => void;
let changes = 0;

/**
 * The coach as the shell holds it: the opening message, cleared when the coach reports it sent,
 * kept by the shell while another view is shown.
 */
function Coach({ api }: { api: Parameters<typeof CoachView>[0]['api'] }) {
  const [opening, setOpening] = useState<string | null>(null);
  const [shown, setShown] = useState(true);
  handOver = setOpening;
  showCoach = setShown;
  return shown ? <CoachView api={api} opening={opening} onChanged={() => (changes += 1)} onOpeningSent={() => setOpening(null)} /> : null;
}

beforeEach(() => {
  applyLocale('en');
  changes = 0;
});
afterEach(() => {
  view.unmount();
  applyLocale('he');
});

const sentTexts = () => view.calls.filter((c) => c.name === 'chat').map((c) => c.args[0]);
const form = () => view.container.querySelector<HTMLFormElement>('.chat-input')!;

describe('the coach', () => {
  it('sends a question handed over while another exchange runs once that exchange has ended', async () => {
    const answers: Deferred<ChatReply>[] = [];
    view = stubbedView({
      chatMessages: () => noMessages,
      chat: () => {
        const answer = deferred<ChatReply>();
        answers.push(answer);
        return answer.promise;
      },
    });
    await view.show(({ api }) => <Coach api={api} />);
    await type(view.container.querySelector('input')!, 'What now?');
    await submit(form());
    expect(view.container.querySelector('.message.user')?.textContent).toBe('What now?');
    handOver('I’m stuck on "Report". What’s the next move, small and clear?');
    await view.settle();
    expect(sentTexts()).toEqual(['What now?']);
    answers[0]?.resolve(reply());
    await view.settle();
    expect(sentTexts()).toEqual(['What now?', 'I’m stuck on "Report". What’s the next move, small and clear?']);
  });

  it('sends the same question handed over twice in a row once', async () => {
    view = stubbedView({ chatMessages: () => noMessages, chat: () => reply() });
    await view.show(({ api }) => <Coach api={api} />);
    handOver('What’s on today?');
    await view.settle();
    handOver('What’s on today?');
    await view.settle();
    expect(sentTexts()).toEqual(['What’s on today?']);
    // Not kept for later either: coming back to the coach sends nothing unasked.
    showCoach(false);
    await view.settle();
    showCoach(true);
    await view.settle();
    expect(sentTexts()).toEqual(['What’s on today?']);
  });

  it('scrolls to each new answer, also once the history is full', async () => {
    const held: ChatMessages['items'] = Array.from({ length: 50 }, (_, n) => ({
      id: id(n),
      role: n % 2 === 0 ? ('user' as const) : ('assistant' as const),
      text: `Message ${n}`,
      createdAt: '2026-03-05T09:00:00Z',
    }));
    view = stubbedView({
      chatMessages: () => ({ items: held.slice(-50) }),
      chat: (text) => {
        const n = held.length;
        held.push({ id: id(n), role: 'user', text: String(text), createdAt: '2026-03-05T09:01:00Z' });
        held.push({ id: id(n + 1), role: 'assistant', text: `Answer ${n + 1}`, createdAt: '2026-03-05T09:01:00Z' });
        return reply();
      },
    });
    const lastShownWhenScrolled: (string | null | undefined)[] = [];
    const scroll = Element.prototype.scrollIntoView;
    Element.prototype.scrollIntoView = function () {
      lastShownWhenScrolled.push(view.container.querySelector('.messages li:last-child .text')?.textContent);
    };
    try {
      await view.show(({ api }) => <Coach api={api} />);
      await view.settle();
      for (const question of ['First?', 'Second?']) {
        await type(view.container.querySelector('input')!, question);
        await submit(form());
        await view.settle();
        expect(view.container.querySelectorAll('.messages li')).toHaveLength(50);
        expect(lastShownWhenScrolled.at(-1)).toBe(held.at(-1)?.text);
      }
    } finally {
      Element.prototype.scrollIntoView = scroll;
    }
  });

  it('confirms what the assistant asked about, with a danger button when the kind is not given', async () => {
    view = stubbedView({
      chatMessages: () => noMessages,
      chat: () => reply({ confirmationId: id(5) }),
      chatConfirm: () => reply({ groupId: id(6) }),
      undoGroup: () => ({ undone: true, reverted: [] }),
    });
    await view.show(({ api }) => <Coach api={api} />);
    await click(byText(view.container, 'button.chip', en.coachSuggestions[0] ?? ''));
    await view.settle();
    const confirm = byText(view.container, '.chat-actions button', en.chatConfirm.delete);
    expect(confirm.className).toBe('danger');
    await click(confirm);
    await view.settle();
    await click(byText(view.container, '.chat-actions button', en.undo));
    await view.settle();
    expect(view.container.querySelector('.chat-actions')).toBeNull();
    expect(view.calls.filter((c) => c.name !== 'chatMessages').map((c) => [c.name, ...c.args])).toEqual([
      ['chat', en.coachSuggestions[0]],
      ['chatConfirm', id(5), true],
      ['undoGroup', id(6)],
    ]);
    expect(changes).toBe(3);
  });

  it('shows the failure under the conversation and reloads the history all the same', async () => {
    view = stubbedView({ chatMessages: () => noMessages, chat: () => Promise.reject(new Error('network')) });
    await view.show(({ api }) => <Coach api={api} />);
    await type(view.container.querySelector('input')!, 'Hello');
    await submit(form());
    await view.settle();
    expect(view.container.querySelector('.chat-scroll')?.textContent).toContain(en.actionFailed);
    // The text that did not go through is not lost.
    expect(view.container.querySelector('input')?.value).toBe('Hello');
    expect(view.calls.filter((c) => c.name === 'chatMessages')).toHaveLength(2);
    expect(view.container.querySelector('.coach-suggestions')).not.toBeNull();
  });
});
