// The tasks view with 500 tasks grouped by area, in the real engine (run through scripts/bench):
// the first render once the list has arrived (target: under 50 ms) and the re-render after a
// field edit, when the reloaded list differs in one task (target: under 16 ms).
//
// Each figure runs from the moment the page has read the body of the last answer it waits for
// (the bridge's body read, timed in the page) to the moment the rows are in the document and
// laid out: checking the answers against the contract, the render and the layout. The first
// render shows the first screenful of rows (the rest follow a batch a frame); it is also given
// from the click on the sidebar, the three list requests included, and until all rows are in.
// usage: tsx tests/e2e/bench-tasks.ts [--automation PATH] [--runs N]
import { resolve } from 'node:path';
import { FakeServer } from './fakeServer';
import { ScenarioContext } from './runner';
import { hubResult, startSignedIn } from './session';
import { waitForElement, waitForNone } from './mainWindow';
import { median, option } from './stats';

const AREAS = ['job', 'project', 'personal', 'leisure', 'admin', 'health', 'social'];
const COUNT = 500;

function seed(now: number) {
  const at = (minutes: number) => new Date(now + minutes * 60000).toISOString();
  const id = (n: number) => `01HVBENCH${String(n).padStart(17, '0')}`;
  const tasks = Array.from({ length: COUNT }, (_, i) => ({
    id: id(i),
    title: `Task number ${i} with a title of ordinary length`,
    area: AREAS[i % AREAS.length],
    status: i % 7 === 0 ? 'doing' : 'todo',
    scheduledAt: i % 3 === 0 ? at(i * 37) : null,
    dueAt: i % 5 === 0 ? at(i * 53 - 600) : null,
    parentId: i % 10 === 9 ? id(i - 1) : null,
    activationCost: i % 4 === 0 ? 'high' : null,
    estimateMin: i % 2 === 0 ? 25 : null,
    rrule: i % 25 === 0 ? 'DTSTART;TZID=Asia/Jerusalem:20260305T093000\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE' : null,
  }));
  const reminders = Array.from({ length: 60 }, (_, i) => ({
    message: `Reminder ${i}`,
    targetType: i % 2 === 0 ? 'task' : 'free',
    targetId: i % 2 === 0 ? id(i * 4) : null,
    fireAt: at(i * 20 - 30),
    state: i % 3 === 0 ? 'sent' : 'pending',
  }));
  return { tasks, reminders };
}

/** Times the page's body reads; installed once per page. */
const INSTRUMENT = `
  if (!window.__bench) {
    const bench = (window.__bench = { bodies: [] });
    const original = window.fetch.bind(window);
    window.fetch = async (url, init) => {
      const response = await original(url, init);
      if (String(url).includes('fetch_read_body')) {
        const text = response.text.bind(response);
        response.text = async () => {
          const body = await text();
          bench.bodies.push(performance.now());
          return body;
        };
      }
      return response;
    };
  }
  return null;`;

/** Resolves once `done()` holds after a mutation, with the times of the last body read and of the layout. */
const AWAIT_ROWS = `
  const until = (done) => new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (!done()) return;
      observer.disconnect();
      document.body.offsetHeight; // the layout of what changed
      resolve({ laidOut: performance.now(), data: window.__bench.bodies.at(-1) });
    });
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  });`;

const FIRST_RENDER = `${AWAIT_ROWS}
  const [label, count] = arguments;
  const rows = () => document.querySelectorAll('.tasks .group .row').length;
  const first = until(() => rows() > 0);
  const whole = until(() => rows() >= count);
  const clicked = performance.now();
  [...document.querySelectorAll('.nav-item')].find((el) => el.textContent.trim().endsWith(label)).click();
  const shown = await first;
  const { laidOut } = await whole;
  return { fromClick: shown.laidOut - clicked, fromData: shown.laidOut - shown.data, whole: laidOut - shown.data };`;

const FIELD_EDIT = `${AWAIT_ROWS}
  const [title] = arguments;
  const input = document.querySelector('.task-panel input[type=text]');
  const shown = until(() => [...document.querySelectorAll('.row-title')].some((el) => el.textContent === title));
  input.focus();
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, title);
  input.dispatchEvent(new Event('input', { bubbles: true }));
  input.blur();
  const { laidOut, data } = await shown;
  return laidOut - data;`;

function report(name: string, samples: number[], target?: number): void {
  const runs = samples.map((s) => s.toFixed(1)).join(' ');
  const goal = target === undefined ? '' : `target under ${target} ms; `;
  console.log(`${name}: median ${median(samples).toFixed(1)} ms (${goal}runs: ${runs})`);
}

async function main(): Promise<void> {
  const build = resolve(__dirname, '../../build/native');
  const automation = resolve(option('--automation', `${build}/velmora-automation`));
  const runs = Number(option('--runs', '9'));
  const ctx = new ScenarioContext({ automation, release: automation }, 'bench-tasks');
  try {
    const server = await FakeServer.start(ctx);
    const { app } = await startSignedIn(ctx, server, { seed: seed(Date.now()) });
    await hubResult(app, 'main', 'setLocale', ['en']);
    const inMain = <T>(body: string, args: unknown[] = []) => app.inPage<T>('main', body, args);
    await inMain("localStorage.setItem('taskGrouping', 'area'); return null;");
    await inMain(INSTRUMENT);

    const fromClick: number[] = [];
    const fromData: number[] = [];
    const whole: number[] = [];
    for (let i = 0; i < runs + 1; i++) {
      await hubResult(app, 'main', 'openMain', [{ view: 'inbox' }]);
      await waitForNone(app, '.tasks');
      const run = await inMain<{ fromClick: number; fromData: number; whole: number }>(FIRST_RENDER, ['Tasks', COUNT]);
      if (i === 0) continue; // the first run compiles the view's code
      fromClick.push(run.fromClick);
      fromData.push(run.fromData);
      whole.push(run.whole);
    }

    await inMain("document.querySelector('.row-title').click(); return null;");
    await waitForElement(app, '.task-panel');
    const edits: number[] = [];
    for (let i = 0; i < runs + 1; i++) {
      const edit = await inMain<number>(FIELD_EDIT, [`Edited title ${i}`]);
      if (i > 0) edits.push(edit);
    }

    report('tasks view, 500 tasks by area, first render once the list has arrived', fromData, 50);
    report('tasks view, 500 tasks by area, from the click to the first rows laid out (the three list requests included)', fromClick);
    report('tasks view, 500 tasks by area, until all 500 rows are in (a batch a frame after the first)', whole);
    report('tasks view, 500 tasks by area, re-render after a field edit', edits, 16);
  } finally {
    await ctx.cleanup();
  }
}

main().catch((e: unknown) => {
  console.error(e);
  process.exitCode = 1;
});
