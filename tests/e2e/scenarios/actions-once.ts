// Quick hands against slow answers: a second click on a control that has sent must not send
// again, neither before the server answers nor between the answer and the reload that shows it.
import { recordOf } from '../../../ui/src/shared/i18n';
import { FakeServer } from '../fakeServer';
import { clickOn, typeInto, waitForAny, waitForElement, waitForNone, waitForText } from '../mainWindow';
import type { Scenario } from '../runner';
import { hubResult, startSignedIn, waitForHubState } from '../session';
import { checkEqual, sleep, waitFor } from '../wait';

const en = recordOf('en');

export const actionsOnce: Scenario[] = [
  {
    name: 'actions once: undo clicked twice while its answer is slow sends one undo',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const seed = { locale: 'en', tasks: [{ title: 'Sort the receipts', status: 'inbox' }] };
      const { app } = await startSignedIn(ctx, server, { seed });
      await hubResult(app, 'main', 'openMain', [{ view: 'inbox' }]);
      await waitForAny(app, '.rows .row .title', 'Sort the receipts');
      await clickOn(app, '.rows .row button', en.toTask);
      await waitForNone(app, '.rows .row .title', 'Sort the receipts');
      await waitForElement(app, '.undo-bar:not([hidden]) button.link');

      await server.clearRequests();
      await server.fail({ operation: 'undo', delayMs: 1500, times: 2 });
      await clickOn(app, '.undo-bar button.link');
      await clickOn(app, '.undo-bar button.link');
      await waitForAny(app, '.rows .row .title', 'Sort the receipts', 15_000);
      await waitForAny(app, '.undo-bar span', en.undone);
      const undos = (await server.requests()).filter((r) => r.operation === 'undo');
      checkEqual(undos.length, 1, 'undo requests');
    },
  },
  {
    name: 'actions once: focus Start clicked again before and after its slow answer starts one session and makes one task',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const { app, seeded } = await startSignedIn(ctx, server, { seed: { locale: 'en' } });
      await hubResult(app, 'main', 'openMain', [{ view: 'focus' }]);
      await waitForElement(app, '.focus-form');
      await typeInto(app, `.focus-form input[aria-label="${en.focusNewTask}"]`, 'Call the bank');
      await server.clearRequests();
      // The start answers late, and so do the reloads that would show the running session.
      await server.fail({ operation: 'startFocus', delayMs: 1000, times: 2 });
      await server.fail({ operation: 'focusCurrent', delayMs: 2500, times: 6 });
      await clickOn(app, '.focus-start');
      await clickOn(app, '.focus-start');
      await waitFor('the start to be asked', async () => ((await server.requests()).some((r) => r.operation === 'startFocus') ? true : undefined), 10_000);
      // Past the start's answer, while the running session is not yet shown.
      await sleep(1200);
      await clickOn(app, '.focus-start').catch(() => undefined);
      await waitForElement(app, '.focus-running', 20_000);
      const requests = await server.requests();
      checkEqual(requests.filter((r) => r.operation === 'startFocus').length, 1, 'focus starts');
      checkEqual(requests.filter((r) => r.operation === 'createTask').length, 1, 'tasks made');
      const tasks = await server.api<{ items: { title: string }[] }>('GET', '/tasks?status=todo&limit=200', seeded.token);
      checkEqual(tasks.value.items.filter((t) => t.title === 'Call the bank').length, 1, 'tasks titled "Call the bank"');
      checkEqual(await app.inPage<boolean>('main', `return document.querySelector('.undo-bar').textContent.includes(arguments[0]);`, [en.actionFailed]), false, 'failure notice shown');
    },
  },
  {
    name: 'actions once: now/next Done with the live channel down moves the card on before it takes another click, and completes one task',
    timeoutMs: 60_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx);
      const at = (minutes: number) => new Date(Date.now() + minutes * 60_000).toISOString();
      const seed = {
        locale: 'en',
        tasks: [
          { title: 'Water the plants', scheduledAt: at(-30) },
          { title: 'Call the bank', scheduledAt: at(120) },
        ],
      };
      const { app, seeded } = await startSignedIn(ctx, server, { seed });
      await hubResult(app, 'main', 'openMain', [{ view: 'home' }]);
      await waitForText(app, '.nownext-card .nownext-title', 'Water the plants');
      // No live update will move the card: only the answer to Done can.
      await server.fail({ operation: 'live', status: 503 });
      await server.closeLive({ terminate: true });
      await waitForHubState(app, 'the live channel down', (s) => !s.live.connected);
      await server.clearRequests();
      const done = `✓ ${en.btnDone}`;
      await clickOn(app, '.nownext-actions button', done);
      await clickOn(app, '.nownext-actions button', done).catch(() => undefined);
      await waitForText(app, '.nownext-card .nownext-title', 'Call the bank');
      const sent = (await server.requests()).filter((r) => r.operation === 'nowAction');
      checkEqual(sent.map((r) => r.body), [{ action: 'done' }], 'now/next actions');
      const open = await server.api<{ items: { title: string }[] }>('GET', '/tasks?status=todo&limit=200', seeded.token);
      checkEqual(open.value.items.map((t) => t.title), ['Call the bank'], 'tasks still to do');
      await waitForElement(app, '.undo-bar:not([hidden]) button.link');
    },
  },
];
