// The widget windows against the fake server's demo day: every kind shows the day's data, a
// capture typed into a widget reaches the server once, and the now/next bar grows by half while
// an important reminder is open and gives the size back once it is answered; what is typed into
// the capture widget while a capture is on its way stays in the field.
import { WidgetKind, widgetLabel, widgetPixelSize } from '../../../ui/src/shared/widgets/widgetRegistry';
import { type DrivenApp, type WidgetLabel, windowOf } from '../app';
import { FakeServer } from '../fakeServer';
import type { Scenario } from '../runner';
import { hubResult, startSignedIn, waitForHubState } from '../session';
import { windowInfo } from '../x11';
import { check, checkEqual, waitFor } from '../wait';

const DEMO = { email: 'demo@velmora.test' };
const MINUTE = 60000;
const labelOf = (kind: WidgetKind) => widgetLabel(kind) as WidgetLabel;

/** The text of every element matching `selector` in the widget's page, once there is one. */
function texts(app: DrivenApp, label: WidgetLabel, selector: string): Promise<string[]> {
  return waitFor(`${selector} in ${label}`, async () => {
    const found = await app.inPage<string[]>(label, `return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent);`, [selector]);
    return found.length > 0 ? found : undefined;
  }, 10_000);
}

async function windowSize(app: DrivenApp, label: WidgetLabel) {
  const { width, height } = await windowInfo(await windowOf(label, app.pid));
  return { width, height };
}

type AgendaItem = { title: string; at: string; endsAt: string | null; allDay: boolean };

/** The titles the today widget should list: the server's agenda for the local day, what is left of it. */
async function todayTitles(server: FakeServer, token: string): Promise<string[]> {
  const now = new Date();
  const from = new Date(now.getFullYear(), now.getMonth(), now.getDate()).toISOString();
  const to = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1).toISOString();
  const { value } = await server.api<{ items: AgendaItem[] }>('GET', `/agenda?from=${encodeURIComponent(from)}&to=${encodeURIComponent(to)}`, token);
  return value.items.filter((i) => i.allDay || Date.parse(i.endsAt ?? i.at) >= Date.now()).map((i) => i.title);
}

export const widgets: Scenario[] = [
  {
    name: 'every widget kind shows the demo day; a widget capture reaches the server once; the bar grows by half while important and shrinks back',
    timeoutMs: 90_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx, { demo: true });
      const { app, seeded } = await startSignedIn(ctx, server, { seed: DEMO });
      await waitForHubState(app, 'the account language en', (s) => s.locale === 'en');
      const enabled = Object.fromEntries(WidgetKind.map((kind) => [kind, { enabled: true, size: 'medium' }]));
      await hubResult(app, 'main', 'setWidgets', [enabled]);

      type Snapshot = { now: { title: string } | null } | null;
      const snapshotOf = (s: { live: Record<string, unknown> }) => s.live.nowNext as Snapshot;
      const state = await waitForHubState(app, 'a snapshot with a current item', (s) => Boolean(snapshotOf(s)?.now));
      const nowTitle = snapshotOf(state)!.now!.title;
      checkEqual(await texts(app, 'widget', '.widget .title'), [nowTitle], 'the bar’s headline');

      const titles = await todayTitles(server, seeded.token);
      checkEqual(await texts(app, 'widget-today', '.wframe-body > .wmuted'), [`${titles.length} left today`], 'the today count');
      checkEqual(await texts(app, 'widget-today', '.wtext'), titles.slice(0, 4), 'the today list');

      checkEqual(
        await texts(app, 'widget-focus', '.wbuttons button'),
        ['90 min (estimate)', '15 min', '25 min', '45 min'],
        'focus lengths for the task in progress',
      );
      checkEqual(await texts(app, 'widget-checkin', '.face.on'), ['😐'], 'the demo check-in');
      checkEqual(await texts(app, 'widget-reminder', '.wmuted'), ['Nothing waiting ✓'], 'no reminder fired yet');
      check((await texts(app, 'widget-braindump', '.wcapture textarea')).length === 1, 'the brain dump field');

      // A capture typed into the capture widget and sent with Enter.
      await server.clearRequests();
      await app.inPage(
        labelOf('capture'),
        `const field = document.querySelector('.wcapture input');
         field.value = 'Call the plumber about the tap';
         field.dispatchEvent(new Event('input', { bubbles: true }));
         await new Promise((r) => setTimeout(r, 50));
         field.form.requestSubmit();
         return null;`,
      );
      const status = await waitFor('the capture’s answer', async () => {
        const [line] = await texts(app, 'widget-capture', '.wstatus');
        return line && line !== 'Saving…' ? line : undefined;
      }, 10_000);
      const captures = (await server.requests()).filter((r) => r.operation === 'capture');
      checkEqual(captures.length, 1, 'capture requests');
      check(captures[0]!.idempotencyKey !== null, 'the capture carries an idempotency key');
      check(status !== 'That didn’t work, trying again in a moment', `the capture failed: ${status}`);

      // Nine minutes on: the demo's important reminder fires and the display turns important.
      const base = widgetPixelSize('nownext', 'medium');
      checkEqual(await windowSize(app, 'widget'), base, 'the bar at its table size');
      await server.control('POST', 'clock', { advanceMs: 9 * MINUTE });
      await waitFor('the bar in the mode important', async () =>
        (await app.inPage<string>('widget', `return document.querySelector('.widget').className;`)).includes('mode-important') ? true : undefined,
      10_000);
      const grown = { width: base.width * 1.5, height: base.height * 1.5 };
      await waitFor('the bar 1.5 times its size', async () => {
        const size = await windowSize(app, 'widget');
        return size.width === grown.width && size.height === grown.height ? true : undefined;
      });
      checkEqual(await texts(app, 'widget-reminder', '.wreminder'), ['Reply to the landlord before lunch'], 'the fired reminder');

      // Answered from the bar: the reminder settles and the bar gives the size back.
      await app.inPage('widget', `[...document.querySelectorAll('.buttons button')].find((b) => b.textContent === '✅ Done').click(); return null;`);
      await waitFor('the bar back at its table size', async () => {
        const size = await windowSize(app, 'widget');
        return size.width === base.width && size.height === base.height ? true : undefined;
      }, 10_000);
    },
  },
  {
    name: 'text typed into the capture widget while a capture is on its way stays when the answer comes',
    timeoutMs: 90_000,
    async run(ctx) {
      const server = await FakeServer.start(ctx, { demo: true });
      const { app } = await startSignedIn(ctx, server, { seed: DEMO });
      await waitForHubState(app, 'the account language en', (s) => s.locale === 'en');
      await hubResult(app, 'main', 'setWidgets', [{ capture: { enabled: true, size: 'medium' } }]);
      check((await texts(app, labelOf('capture'), '.wcapture input')).length === 1, 'the capture field');

      // The server holds the answer long enough for the user to type the next thought.
      await server.clearRequests();
      await server.fail({ operation: 'capture', delayMs: 10_000, times: 1 });
      await app.inPage(
        labelOf('capture'),
        `const field = document.querySelector('.wcapture input');
         field.value = 'Call the plumber about the tap';
         field.dispatchEvent(new Event('input', { bubbles: true }));
         await new Promise((r) => setTimeout(r, 50));
         field.form.requestSubmit();
         return null;`,
      );
      await waitFor('the capture on its way', async () => ((await server.requests()).some((r) => r.operation === 'capture') ? true : undefined), 10_000);
      const stillSending = await app.inPage<boolean>(
        labelOf('capture'),
        `const field = document.querySelector('.wcapture input');
         const sending = document.querySelector('.wstatus')?.textContent === 'Saving…';
         field.value = 'Buy milk';
         field.dispatchEvent(new Event('input', { bubbles: true }));
         return sending;`,
      );
      check(stillSending, 'the next thought was typed while the capture was on its way');

      const status = await waitFor('the capture’s answer', async () => {
        const [line] = await texts(app, labelOf('capture'), '.wstatus');
        return line && line !== 'Saving…' ? line : undefined;
      }, 30_000);
      check(status !== 'That didn’t work, trying again in a moment', `the capture failed: ${status}`);
      checkEqual(await app.inPage<string>(labelOf('capture'), `return document.querySelector('.wcapture input').value;`), 'Buy milk', 'the field after the answer');
      const captures = (await server.requests()).filter((r) => r.operation === 'capture');
      checkEqual(captures.map((r) => (r.body as { text?: string } | null)?.text), ['Call the plumber about the tap'], 'capture requests');
    },
  },
];
