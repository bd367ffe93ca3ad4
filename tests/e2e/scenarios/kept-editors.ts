// Editors kept open while another device of the same account changes their record: the view left
// and shown again, or the row moved to another group, keeps the editor with what the user typed,
// shows the rest as the record is now, and Save sends only what the user changed. A field the user
// has typed in stays theirs, even typed back to where it began.
import type { DrivenApp } from '../app';
import { FakeServer, type LoggedRequest } from '../fakeServer';
import { clickOn, currentView, keysToMain, press, typeInto, waitForAny, waitForElement, waitForNone } from '../mainWindow';
import type { Scenario, ScenarioContext } from '../runner';
import { hubResult, startSignedIn } from '../session';
import { checkEqual, waitFor } from '../wait';
import { recordOf } from '../../../ui/src/shared/i18n';

const en = recordOf('en');
const EMAIL = 'kept-editors@velmora.test';

type Note = { id: string; title: string | null; body: string };
type Task = { id: string; title: string; scheduledAt: string | null };

/** Signed in, in English, with the given records; and the token of a second device of the account. */
async function twoDevices(ctx: ScenarioContext, records: Record<string, unknown>) {
  const server = await FakeServer.start(ctx);
  const { app, seeded } = await startSignedIn(ctx, server, { seed: { email: EMAIL, ...records } });
  await hubResult(app, 'main', 'setLocale', ['en']);
  const other = await server.seed({ email: EMAIL });
  const elsewhere = <T>(method: string, path: string, body?: unknown) => server.api<T>(method, path, other.token, body);
  return { server, app, ids: seeded.ids, elsewhere };
}

/** Shows the view at `position` (Ctrl with its digit, as the user would) and waits for it. */
async function showView(app: DrivenApp, position: number, label: string): Promise<void> {
  await keysToMain(app, `ctrl+${position}`);
  await waitFor(`the view ${label}`, async () => ((await currentView(app))?.includes(label) ? true : undefined));
}

/** The value of the field matched by `selector`. */
const valueOf = (app: DrivenApp, selector: string) =>
  app.inPage<string | null>('main', `const field = document.querySelector(arguments[0]); return field ? field.value : null;`, [selector]);

/** Waits until the field matched by `selector` holds `value`. */
const waitForValue = (app: DrivenApp, selector: string, value: string) =>
  waitFor(`"${value}" in ${selector}`, async () => ((await valueOf(app, selector)) === value ? true : undefined));

/** The bodies of the requests of `operation`, once there is one. */
async function sent(server: FakeServer, operation: string): Promise<unknown[]> {
  const of = (log: LoggedRequest[]) => log.filter((r) => r.operation === operation).map((r) => r.body);
  return waitFor(`a request ${operation}`, async () => {
    const bodies = of(await server.requests());
    return bodies.length > 0 ? bodies : undefined;
  });
}

/** Presses the editor's Save, checks the one request of `operation` it sent, and waits for the editor to close. */
async function saveSends(app: DrivenApp, server: FakeServer, operation: string, body: unknown): Promise<void> {
  await server.clearRequests();
  await press(app, en.save, '.editor');
  checkEqual(await sent(server, operation), [body], 'what Save sent');
  await waitForNone(app, '.editor');
}

type Elsewhere = Awaited<ReturnType<typeof twoDevices>>['elsewhere'];

/** The open task as the other device reads it. */
const storedTask = async (elsewhere: Elsewhere, id: string) =>
  (await elsewhere<{ items: Task[] }>('GET', '/tasks?status=todo&limit=200')).value.items.find((t) => t.id === id);

/** The instant the row editor's time field names, read as the page reads it. */
const editorTime = (app: DrivenApp) =>
  app.inPage<string | null>('main', `const field = document.querySelector('.editor input[type=datetime-local]'); return field && field.value ? new Date(field.value).toISOString() : null;`);

/** Puts the caret at the end of the field matched by `selector`, as a click there would. */
const caretAtEnd = (app: DrivenApp, selector: string) =>
  app.inPage(
    'main',
    `const field = document.querySelector(arguments[0]);
     field.focus();
     field.setSelectionRange(field.value.length, field.value.length);
     return null;`,
    [selector],
  );

/** The heading of the group that holds the open row editor. */
const editorGroup = (app: DrivenApp) =>
  app.inPage<string | null>('main', `const group = document.querySelector('.row.editing')?.closest('.group'); return group ? group.querySelector('h2').textContent : null;`);

export const keptEditors: Scenario[] = [
  {
    name: 'kept editors: a note’s title saved after another device added to its body sends the title alone, and the body stays the other device’s',
    async run(ctx) {
      const { server, app, ids, elsewhere } = await twoDevices(ctx, { notes: [{ title: 'Groceries', body: 'milk' }] });
      const noteId = ids['notes']![0]!;
      await showView(app, 7, en.views.notes);
      await waitForAny(app, '.rows .row .title', 'Groceries');
      await clickOn(app, '.rows .row .title', 'Groceries');
      await press(app, en.edit, '.note-open');
      await waitForElement(app, '.editor textarea');
      await typeInto(app, '.editor input[type=text]', 'Shopping list');

      checkEqual((await elsewhere('PATCH', `/notes/${noteId}`, { body: 'milk and eggs' })).status, 200, 'status of the other device’s change');
      await showView(app, 1, en.views.home);
      await showView(app, 7, en.views.notes);
      await waitForValue(app, '.editor textarea', 'milk and eggs');
      checkEqual(await valueOf(app, '.editor input[type=text]'), 'Shopping list', 'the typed title, kept');

      await saveSends(app, server, 'updateNote', { title: 'Shopping list' });
      const note = (await elsewhere<{ items: Note[] }>('GET', '/notes?limit=200')).value.items.find((n) => n.id === noteId);
      checkEqual({ title: note?.title, body: note?.body }, { title: 'Shopping list', body: 'milk and eggs' }, 'the note on the server');
    },
  },
  {
    name: 'kept editors: a task row’s title saved after another device moved the task to tomorrow sends the title alone, and the task stays tomorrow',
    async run(ctx) {
      const soon = new Date(Math.floor(Date.now() / 60_000) * 60_000 + 30 * 60_000).toISOString();
      const now = new Date();
      const tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1, 10, 0).toISOString();
      const { server, app, ids, elsewhere } = await twoDevices(ctx, { tasks: [{ title: 'Pay rent', scheduledAt: soon }] });
      const taskId = ids['tasks']![0]!;
      await showView(app, 4, en.views.tasks);
      await waitForAny(app, '.row-title', 'Pay rent');
      await press(app, en.edit, '.rows .row .actions');
      await waitForElement(app, '.editor input[type=datetime-local]');
      await typeInto(app, '.editor input[type=text]', 'Pay the rent');
      const before = await editorGroup(app);

      checkEqual((await elsewhere('PATCH', `/tasks/${taskId}`, { scheduledAt: tomorrow })).status, 200, 'status of the other device’s change');
      // The live change reloads the list: the row moves to another group, its editor with it.
      await waitFor('the row in another group', async () => {
        const group = await editorGroup(app);
        return group !== null && group !== before ? true : undefined;
      });
      checkEqual(await editorTime(app), tomorrow, 'the time the editor shows');
      checkEqual(await valueOf(app, '.editor input[type=text]'), 'Pay the rent', 'the typed title, kept');

      await saveSends(app, server, 'updateTask', { title: 'Pay the rent' });
      const task = await storedTask(elsewhere, taskId);
      checkEqual({ title: task?.title, scheduledAt: task?.scheduledAt }, { title: 'Pay the rent', scheduledAt: tomorrow }, 'the task on the server');
    },
  },
  {
    name: 'kept editors: a stray letter typed into a task row’s title and erased after another device renamed the task leaves the user’s words, and Save stores the user’s title',
    async run(ctx) {
      const soon = new Date(Math.floor(Date.now() / 60_000) * 60_000 + 30 * 60_000).toISOString();
      const { server, app, ids, elsewhere } = await twoDevices(ctx, {
        tasks: [
          { title: 'Pay the rent', scheduledAt: soon },
          { title: 'Water the plants', scheduledAt: soon },
        ],
      });
      const [taskId, otherId] = ids['tasks']!;
      const title = '.editor input[type=text]';
      await showView(app, 4, en.views.tasks);
      await waitForAny(app, '.row-title', 'Water the plants');
      await app.inPage(
        'main',
        `const row = [...document.querySelectorAll('.rows .row')].find((r) => r.querySelector('.row-title')?.textContent === 'Pay the rent');
         [...row.querySelectorAll('.actions button')].find((b) => b.textContent.trim() === arguments[0]).click();
         return null;`,
        [en.edit],
      );
      await waitForValue(app, title, 'Pay the rent');
      await caretAtEnd(app, title);
      await keysToMain(app, 't');
      await waitForValue(app, title, 'Pay the rentt');

      checkEqual((await elsewhere('PATCH', `/tasks/${taskId}`, { title: 'Call the bank about the card' })).status, 200, 'status of the rename');
      // A second change after it: once the list shows it, the list has reloaded past the rename.
      checkEqual((await elsewhere('PATCH', `/tasks/${otherId}`, { title: 'Water the plants today' })).status, 200, 'status of the second change');
      await waitForAny(app, '.row-title', 'Water the plants today');
      checkEqual(await valueOf(app, title), 'Pay the rentt', 'the typed title after the reload');

      await caretAtEnd(app, title);
      await keysToMain(app, 'BackSpace');
      await waitForValue(app, title, 'Pay the rent');
      await keysToMain(app, 'space', 't', 'o', 'd', 'a', 'y');
      await waitForValue(app, title, 'Pay the rent today');

      await saveSends(app, server, 'updateTask', { title: 'Pay the rent today' });
      checkEqual((await storedTask(elsewhere, taskId!))?.title, 'Pay the rent today', 'the title on the server');
    },
  },
];
