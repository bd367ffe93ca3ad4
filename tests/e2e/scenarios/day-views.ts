// The views that carry the user through the day, against the fake server: a focus session on the
// page's own clock, the home cards of the demo day, a brain dump whose first answer is lost, a
// breakdown refused for a task that has steps, and a question handed to the coach mid-exchange.
import { recordOf } from '../../../ui/src/shared/i18n';
import type { DrivenApp } from '../app';
import { FakeServer, type LoggedRequest } from '../fakeServer';
import { press, textOf, typeInto, waitForElement, waitForText } from '../mainWindow';
import type { Scenario } from '../runner';
import { hubResult, startSignedIn } from '../session';
import { check, checkEqual, waitFor } from '../wait';

const en = recordOf('en');
const DEMO_EMAIL = 'demo@velmora.test';

/** Stops the main page's clock at `at` (epoch ms): every `new Date()` and `Date.now()` reads it. */
async function stopPageClock(app: DrivenApp, at: number): Promise<void> {
  await app.inPage(
    'main',
    `const at = arguments[0];
     const Real = window.__e2eRealDate || Date;
     window.__e2eRealDate = Real;
     class Stopped extends Real {
       constructor(...args) { if (args.length === 0) super(at); else super(...args); }
       static now() { return at; }
     }
     window.Date = Stopped;
     return null;`,
    [at],
  );
}

function openView(app: DrivenApp, request: { view: string; ask?: string }): Promise<unknown> {
  return hubResult(app, 'main', 'openMain', [request]);
}

/** The text of the home card titled `title`, or null when there is none. */
function cardText(app: DrivenApp, title: string): Promise<string | null> {
  return app.inPage<string | null>(
    'main',
    `const card = [...document.querySelectorAll('.home-grid .card')].find((c) => c.querySelector('.card-title')?.textContent === arguments[0]);
     return card ? card.textContent : null;`,
    [title],
  );
}

const bodyText = (r: LoggedRequest) => (r.body as { text?: string } | null)?.text;

type Session = { id: string; startedAt: string } | null;
type Task = { id: string; title: string };

export const dayViews: Scenario[] = [
  {
    name: 'focus view: a 30-minute focus reads 28:59 after 61 s, pauses, resumes, closes out and takes a 5:00 break',
    timeoutMs: 90_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const seed = { locale: 'en', tasks: [{ title: 'Write the quarterly report', estimateMin: 30 }] };
      const { app, seeded } = await startSignedIn(ctx, server, { seed });
      await openView(app, { view: 'focus' });
      await waitForText(app, '.focus-start', en.focusStart(30));
      await press(app, en.focusStart(30));
      await waitForElement(app, '.focus-running');
      const current = await server.api<{ session: Session }>('GET', '/focus/current', seeded.token);
      const session = current.value.session;
      check(session !== null, 'no session running after Start');
      await stopPageClock(app, Date.parse(session.startedAt) + 61_000);
      await waitForText(app, '.focus-running .focus-time', '28:59');

      await press(app, `⏸️ ${en.focusPause}`);
      await waitForElement(app, '.focus-paused');
      const paused = await app.inPage<string | null>('main', `return localStorage.getItem('focusPaused');`);
      checkEqual(JSON.parse(paused ?? 'null'), { taskId: seeded.ids['tasks']?.[0], title: 'Write the quarterly report', minutes: 29 }, 'pause kept');
      await press(app, en.focusResume);
      await waitForElement(app, '.focus-running');
      const resumed = (await server.requests()).filter((r) => r.operation === 'startFocus').map((r) => r.body);
      checkEqual(resumed.at(-1), { taskId: seeded.ids['tasks']?.[0], minutes: 29 }, 'resume request');

      // The server ends the session when its time is up and asks for the outcome.
      await server.control('POST', 'clock', { advanceMs: 30 * 60_000 });
      await waitForElement(app, '.focus-closeout', 15_000);
      await press(app, `${en.btnFocusBreak} · ${en.minutes(5)}`);
      await waitForText(app, '.focus-break .focus-time', '5:00');
      const ended = (await server.requests()).filter((r) => r.operation === 'endFocus').map((r) => r.body);
      checkEqual(ended, [{ outcome: 'break' }], 'outcomes sent');
      await press(app, en.focusBreakEnd);
      await waitForElement(app, '.focus-form');
    },
  },
  {
    name: 'home, brain dump, breakdown panel and coach on the demo day',
    timeoutMs: 120_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx, { demo: true });
      const { app, seeded } = await startSignedIn(ctx, server, { seed: { email: DEMO_EMAIL } });

      // Home: the greeting by name and the day's slices.
      await openView(app, { view: 'home' });
      await waitFor('the greeting with the name', async () => ((await textOf(app, '.home-head h1'))?.endsWith(', Noa') ? true : undefined), 10_000);
      await waitForText(app, '.nownext-card .nownext-title', 'Prepare slides for Thursday review');
      await waitFor('the inbox count', async () => ((await cardText(app, en.views.inbox))?.includes(en.inboxWaiting(2)) ? true : undefined), 10_000);
      // Late in the evening part of the demo day falls on tomorrow: expect what the server places in today.
      const today = await server.todaysAgendaTitles(seeded.token);
      const events = await app.inPage<string[]>('main', `return [...document.querySelectorAll('.mini-timeline .kind-event .block-title')].map((e) => e.textContent);`);
      if (today.has('Team stand-up')) check(events.includes('Team stand-up'), `events coming up: ${JSON.stringify(events)}`);
      const reminders = await cardText(app, en.remindersCardTitle);
      const reminderOfToday = today.has('Reply to the landlord about the lease') ? 'Reply to the landlord' : 'Drink a glass of water';
      check(reminders?.includes(reminderOfToday) === true, `reminders card: ${reminders}`);

      // Brain dump: sorted into records; an answer that never comes is handed to the hub under the same key.
      await openView(app, { view: 'braindump' });
      await waitForElement(app, '#dump-text');
      await typeInto(app, '#dump-text', 'remind me to call the plumber');
      await press(app, en.dumpSend);
      await waitForText(app, '.dump-review .dump-group h3', `🔔 ${en.dumpCategories.reminder}`);
      const late = `Fix the bike light ${ctx.tag.slice(0, 6)}`;
      await server.fail({ operation: 'capture', delayMs: 17_000, times: 1 });
      await typeInto(app, '#dump-text', late);
      await press(app, en.dumpSend);
      await waitFor('the text handed over and cleared', async () => ((await textOf(app, '#dump-text')) === '' ? true : undefined), 30_000);
      // The first attempt is logged on arrival; its status is set once the server has answered it.
      const attempts = await waitFor(
        'both attempts answered',
        async () => {
          const found = (await server.requests()).filter((r) => r.operation === 'capture' && bodyText(r) === late);
          return found.length === 2 && found.every((r) => r.status !== 0) ? found : undefined;
        },
        20_000,
      );
      checkEqual(new Set(attempts.map((r) => r.idempotencyKey)).size, 1, 'keys of the one text');
      const inbox = await server.api<{ items: Task[] }>('GET', '/tasks?status=inbox&limit=200', seeded.token);
      checkEqual(inbox.value.items.filter((t) => t.title === late).length, 1, 'tasks made of the text');

      // Breakdown panel: a task that already has steps.
      const todo = await server.api<{ items: Task[] }>('GET', '/tasks?status=todo&limit=200', seeded.token);
      const landlord = todo.value.items.find((t) => t.title.startsWith('Reply to the landlord'));
      check(landlord !== undefined, 'the landlord task');
      checkEqual((await server.api('POST', `/tasks/${landlord.id}/breakdown`, seeded.token, {})).status, 200, 'first breakdown');
      await hubResult(app, 'main', 'setBreakdownRequest', [{ taskId: landlord.id, title: landlord.title }]);
      await waitForText(app, '.breakdown-panel p.muted', en.breakdownAlready);
      await press(app, en.cancel, '.breakdown-panel');
      await waitFor('the panel closed', async () => ((await textOf(app, '.breakdown-panel')) === null ? true : undefined));

      // Coach: a question handed over while an answer is still on its way is sent after it.
      await server.fail({ operation: 'chat', delayMs: 3000, times: 1 });
      await openView(app, { view: 'coach' });
      await waitForElement(app, '.chat-input input');
      await typeInto(app, '.chat-input input', 'What should I start with?');
      await app.inPage('main', `document.querySelector('.chat-input').requestSubmit(); return null;`);
      await waitForText(app, '.message.assistant.muted', en.chatThinking);
      await openView(app, { view: 'coach', ask: en.coachSuggestions[1] ?? '' });
      const asked = await waitFor('both questions sent', async () => {
        const chats = (await server.requests()).filter((r) => r.operation === 'chat');
        return chats.length === 2 ? chats.map(bodyText) : undefined;
      }, 15_000);
      checkEqual(asked, ['What should I start with?', en.coachSuggestions[1]], 'questions in order');
      await waitFor('the second answer shown', async () => {
        const users = await app.inPage<number>('main', `return document.querySelectorAll('.message.user').length;`);
        const pending = await textOf(app, '.message.assistant.muted');
        return users >= 3 && pending === null ? true : undefined;
      }, 15_000);
    },
  },
];
