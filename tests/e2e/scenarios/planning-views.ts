// The planning views of the main window against the fake server's demo day: today with its
// timeline and day plan, the inbox, notes, and the tasks view with its task panel.
import type { DrivenApp } from '../app';
import { FakeServer } from '../fakeServer';
import { clickOn, leaveField, textsOf, typeInto, waitForAny, waitForElement, waitForNone, waitForText } from '../mainWindow';
import type { Scenario, ScenarioContext } from '../runner';
import { hubResult, startSignedIn } from '../session';
import { check, checkEqual, sleep, waitFor } from '../wait';

const DEMO_EMAIL = 'demo@velmora.test';

type Task = { id: string; title: string; estimateMin: number | null; notes: string | null; scheduledAt: string | null };
type Note = { id: string; title: string | null };

/** The demo day, signed in, in English. */
async function demoDay(ctx: ScenarioContext) {
  const server = await FakeServer.start(ctx, { demo: true });
  const { app, seeded } = await startSignedIn(ctx, server, { seed: { email: DEMO_EMAIL } });
  await hubResult(app, 'main', 'setLocale', ['en']);
  const go = async (name: string, heading: string) => {
    await hubResult(app, 'main', 'openMain', [{ view: name }]);
    await waitForText(app, '#main h1', heading);
  };
  const as = <T>(method: string, path: string, body?: unknown) => server.api<T>(method, path, seeded.token, body);
  const tasks = async (...statuses: string[]) => {
    const lists = await Promise.all(statuses.map((s) => as<{ items: Task[] }>('GET', `/tasks?status=${s}&limit=200`)));
    return lists.flatMap((list) => list.value.items);
  };
  const requests = async (operation: string) => (await server.requests()).filter((r) => r.operation === operation);
  return { server, seeded, app, go, as, tasks, requests };
}

/** The first button of the row whose title reads `title`. */
async function pressInRow(app: DrivenApp, title: string): Promise<void> {
  await app.inPage(
    'main',
    `const row = [...document.querySelectorAll('.rows .row')].find((r) => r.querySelector('.title')?.textContent.trim() === arguments[0]);
     if (!row) throw new Error('no row ' + arguments[0]);
     row.querySelector('.actions button').click();
     return null;`,
    [title],
  );
}

/** The panel field under the label `label`. */
const panelField = (app: DrivenApp, label: string) =>
  app.inPage<string>(
    'main',
    `const label = [...document.querySelectorAll('.task-panel .panel-label')].find((l) => l.textContent.trim() === arguments[0]);
     const field = label && label.parentElement.querySelector('input, textarea');
     if (!field) throw new Error('no panel field ' + arguments[0]);
     field.id = field.id || 'e2e-' + arguments[0].replace(/\\W+/g, '-');
     return '#' + field.id;`,
    [label],
  );

export const planningViews: Scenario[] = [
  {
    name: 'planning views: today shows the timeline and plans the day, the inbox moves an item to tasks, notes are searched and an archived note leaves',
    async run(ctx) {
      const { server, seeded, app, go, as, tasks, requests } = await demoDay(ctx);
      await go('today', 'Today');

      // Late in the evening part of the demo day falls on tomorrow: expect what the server places in today.
      const today = await server.todaysAgendaTitles(seeded.token);
      const expected = ['Team stand-up', 'Lunch with Dan', 'Physiotherapy', 'Reply to the landlord about the lease', 'Pay the electricity bill'].filter((title) => today.has(title));
      check(expected.includes('Pay the electricity bill'), `an overdue task rolls over into today: ${[...today].join(' | ')}`);

      // The day's events stand fixed in the timeline, without actions, with the now marker among the items.
      await waitForAny(app, '.timeline .tl-row .tl-title span[dir]', 'Pay the electricity bill');
      const titles = await textsOf(app, '.timeline .tl-row .tl-title span[dir]');
      for (const title of expected) {
        check(titles.includes(title), `the timeline lacks ${title}: ${titles.join(' | ')}`);
      }
      checkEqual((await textsOf(app, '.timeline .now-marker')).length, 1, 'now markers');
      checkEqual((await textsOf(app, '.timeline .tl-row.fixed button')).length, 0, 'buttons on fixed events');

      // The server plans what is left of its day, and in the last hours before midnight nothing may
      // fit: then its clock moves on into tomorrow, which is free.
      const now = await server.advanceClock(0);
      const beforeMidnight = new Date(now).setHours(24, 0, 0, 0) - now;
      if (beforeMidnight < 3 * 3600_000) await server.advanceClock(beforeMidnight + 60_000);
      await server.clearRequests();
      await clickOn(app, '.plan-cta button.primary');
      await waitForElement(app, '.plan-card .plan-list li');
      const planned = (await textsOf(app, '.plan-card .plan-list li button[aria-pressed="false"]')).length;
      await clickOn(app, '.plan-actions button.primary');
      await waitForNone(app, '.plan-card');
      checkEqual((await requests('dayPlan')).length, 1, 'day plans asked');
      const [applied] = await requests('applyDayPlan');
      const blocks = (applied?.body as { blocks: { taskId: string; startAt: string }[] } | undefined)?.blocks ?? [];
      checkEqual(blocks.length, planned, 'blocks applied (every block with a start time)');
      const open = await tasks('todo', 'doing');
      for (const block of blocks) {
        const task = open.find((t) => t.id === block.taskId);
        checkEqual(task && Date.parse(task.scheduledAt ?? ''), Date.parse(block.startAt), `scheduled time of ${task?.title}`);
      }

      // Inbox: an item made a task leaves the inbox.
      await go('inbox', 'Inbox');
      await waitForAny(app, '.rows .row .title', 'Book a dentist check-up');
      await server.clearRequests();
      await pressInRow(app, 'Book a dentist check-up');
      await waitForNone(app, '.rows .row .title', 'Book a dentist check-up');
      const [moved] = await requests('updateTask');
      checkEqual(JSON.stringify(moved?.body), JSON.stringify({ status: 'todo' }), 'the inbox change');
      check((await tasks('todo')).some((t) => t.title === 'Book a dentist check-up'), 'the item is a task now');

      // Notes: the filter ignores blanks and letter case; a note archived elsewhere leaves the list.
      await go('notes', 'Notes');
      await waitForAny(app, '.rows .row .title', 'Questions for the physio');
      await typeInto(app, 'input.filter', '  PHYSIO ');
      checkEqual((await textsOf(app, '.rows .row .title')).join(' | '), 'Questions for the physio', 'notes matching "physio"');
      const notes = (await as<{ items: Note[] }>('GET', '/notes?limit=200')).value.items;
      const physio = notes.find((n) => n.title === 'Questions for the physio');
      checkEqual((await as('PATCH', `/notes/${physio?.id}`, { archived: true })).status, 200, 'status of archiving the note');
      await waitForNone(app, '.rows .row .title', 'Questions for the physio');
      await waitForAny(app, '#main p.muted', 'Nothing matches.');
      await typeInto(app, 'input.filter', '');
      const left = (await textsOf(app, '.rows .row .title')).sort().join(' | ');
      checkEqual(left, 'Gift ideas for Maya | Idea: a shared shopping list with Dan', 'notes without the archived one');
    },
  },
  {
    name: 'planning views: a task edited field by field sends one PATCH per field, undo restores the last, a burst of live changes reloads once',
    async run(ctx) {
      const { server, app, go, tasks, requests } = await demoDay(ctx);
      await go('tasks', 'Tasks');
      const title = 'Clear out the downloads folder';
      await waitForAny(app, '.row-title', title);
      await clickOn(app, '.row-title', title);
      await waitForElement(app, '.task-panel');

      await server.clearRequests();
      const edit = async (label: string, value: string) => {
        const before = (await requests('updateTask')).length;
        const field = await panelField(app, label);
        await typeInto(app, field, value);
        await leaveField(app, field);
        await waitFor(`the PATCH of ${label}`, async () => ((await requests('updateTask')).length > before ? true : undefined));
      };
      await edit('Title', `${title} today`);
      await edit('Estimate (min)', '25');
      await edit('Notes', 'Keep the tax papers');
      await sleep(600); // a late second request would show here
      const patches = (await requests('updateTask')).map((r) => JSON.stringify(r.body)).join(' ');
      const expected = [{ title: `${title} today` }, { estimateMin: 25 }, { notes: 'Keep the tax papers' }].map((b) => JSON.stringify(b)).join(' ');
      checkEqual(patches, expected, 'one PATCH per field');

      await clickOn(app, '.undo-bar button.link');
      await waitFor('the undo', async () => ((await requests('undo')).length === 1 ? true : undefined));
      const task = (await tasks('todo')).find((t) => t.title === `${title} today`);
      checkEqual(task?.notes ?? null, null, 'notes after the undo');
      checkEqual(task?.estimateMin, 25, 'the estimate after the undo');
      const notes = await panelField(app, 'Notes');
      await waitFor('the panel to show the notes undone', async () =>
        (await app.inPage<string>('main', 'return document.querySelector(arguments[0]).value;', [notes])) === '' ? true : undefined,
      );

      // Five changes in quick succession: the list loads once, after they settle.
      await server.clearRequests();
      for (let i = 0; i < 5; i++) await server.pushLive({ type: 'entity.changed', payload: { type: 'task', id: task?.id, op: 'update' } });
      const loads = async () => (await requests('allTasks')).filter((r) => r.query.includes('status=todo')).length;
      await waitFor('the reload', async () => ((await loads()) >= 1 ? true : undefined));
      await sleep(1000);
      checkEqual(await loads(), 1, 'loads of the open tasks after the burst');
    },
  },
];
