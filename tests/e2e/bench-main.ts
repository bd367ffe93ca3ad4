// The main window's figures on an X display (run through scripts/bench): a sign-in to the shell
// drawn beyond the server's answer, a view switch by Ctrl+digit to the new view drawn, and the
// memory of the process tree with main and three widget windows open.
// usage: tsx tests/e2e/bench-main.ts [--runs N] [--automation PATH] [--release PATH]
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { visibleLabels, type DrivenApp } from './app';
import { FakeServer } from './fakeServer';
import { keysToMain, submitSignInForm, textOf, waitForElement } from './mainWindow';
import { processTree, programName } from './processes';
import { ScenarioContext } from './runner';
import { hubResult, prepareProfile, startSignedOut, waitForHubState } from './session';
import { median, option } from './stats';
import { findWindows } from './x11';
import { sleep, waitFor } from './wait';
import { viewNames } from '../../ui/src/shared/hub/hubState';

const DEMO = { email: 'demo@velmora.test', password: 'demo-day-2026' };

// In the page: the moment the sign-in answer's body has come through the shell, and the first
// frame after the shell's sidebar appears. "Drawn" is that frame's start with its style and
// layout done (forced there, so the frame reuses them); a task queued after it would also wait
// for the hub's and the widgets' work, which share the one web process.
const WATCH_SIGN_IN = `
  const marks = (window.__signInMarks = {});
  const ipc = window.fetch;
  window.fetch = async function (...args) {
    const answer = await ipc.apply(this, args);
    if (String(args[0]).includes(encodeURIComponent('host:http|fetch_read_body')) && marks.answer === undefined) {
      await answer.clone().text();
      marks.answer = performance.now();
      window.fetch = ipc;
    }
    return answer;
  };
  new MutationObserver((_, observer) => {
    if (!document.querySelector('.app .sidebar')) return;
    observer.disconnect();
    requestAnimationFrame(() => {
      void document.body.offsetHeight;
      marks.drawn = performance.now();
    });
  }).observe(document.getElementById('root'), { childList: true, subtree: true });
  return null;`;

async function signInOnce(app: DrivenApp, address: string): Promise<number> {
  await waitForElement(app, 'form.panel');
  await app.inPage('main', WATCH_SIGN_IN);
  await submitSignInForm(app, { server: address, ...DEMO });
  const marks = await waitFor(
    'the shell drawn',
    async () => {
      const m = await app.inPage<{ answer?: number; drawn?: number }>('main', 'return window.__signInMarks;');
      if (m.answer !== undefined && m.drawn !== undefined) return m;
      const error = await textOf(app, 'form.panel .error');
      if (error) throw new Error(`the sign-in failed: ${error}`);
      return undefined;
    },
    20_000,
  );
  return (marks.drawn ?? 0) - (marks.answer ?? 0);
}

// In the page: from the key's arrival to the first frame after it, its style and layout done
// (as for the sign-in above). (The event's own time stamp
// is not on the page's clock in this engine: it can read later than the frame that follows it.)
const WATCH_KEYS = `
  const times = (window.__switchTimes = []);
  window.addEventListener('keydown', (e) => {
    if (!e.ctrlKey || !/^Digit[1-9]$/.test(e.code)) return;
    const pressed = performance.now();
    requestAnimationFrame(() => {
      void document.body.offsetHeight;
      times.push(performance.now() - pressed);
    });
  }, { capture: true });
  return null;`;

async function viewSwitches(app: DrivenApp, rounds: number): Promise<number[]> {
  await app.inPage('main', WATCH_KEYS);
  let expected = 0;
  for (let round = 0; round < rounds; round++) {
    for (let i = 1; i <= viewNames.length; i++) {
      await keysToMain(app, `ctrl+${i}`);
      expected += 1;
      await waitFor('the switch measured', async () => ((await app.inPage<number[]>('main', 'return window.__switchTimes;')).length >= expected ? true : undefined));
      await sleep(150); // let the view's own loads settle before the next switch
    }
  }
  return app.inPage<number[]>('main', 'return window.__switchTimes;');
}

/**
 * A process's PSS, and its private memory (USS): PSS shares each library page among every
 * process on the machine that maps it, so on a shared machine it falls as other WebKit programs
 * run; the private part does not move with them.
 */
function memoryKiB(pid: number): { pss: number; uss: number } {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const field = (name: string) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(rollup)?.[1] ?? 0);
    return { pss: field('Pss'), uss: field('Private_Clean') + field('Private_Dirty') };
  } catch {
    return { pss: 0, uss: 0 };
  }
}

const figure = (values: number[]) => `median ${median(values).toFixed(1)} ms, max ${Math.max(...values).toFixed(1)} ms of ${values.length}`;

async function main(): Promise<void> {
  const build = resolve(__dirname, '../../build/native');
  const binaries = {
    automation: resolve(option('--automation', `${build}/velmora-automation`)),
    release: resolve(option('--release', `${build}/velmora`)),
  };
  const runs = Number(option('--runs', '5'));

  const ctx = new ScenarioContext(binaries, 'bench main window');
  try {
    const server = await FakeServer.start(ctx, { demo: true });
    const address = `127.0.0.1:${server.port}`;

    const app = await startSignedOut(ctx);
    await app.mainShownByHub();
    const signIns: number[] = [];
    for (let i = 0; i <= runs; i++) {
      const ms = await signInOnce(app, address);
      if (i > 0) signIns.push(ms); // the first warms the caches
      await waitForHubState(app, 'paired', (s) => s.paired);
      if (i < runs) await hubResult(app, 'main', 'unpair');
    }
    const signInMs = median(signIns);
    console.log(
      `main window, sign-in answer to the shell drawn: ${figure(signIns)} - target < 100 ms: ${signInMs < 100 ? 'met' : 'MISSED'}`,
    );

    const switches = await viewSwitches(app, 3);
    const switchMs = median(switches);
    console.log(`main window, Ctrl+digit to the new view drawn: ${figure(switches)} - target < 50 ms: ${switchMs < 50 ? 'met' : 'MISSED'}`);
    // Ended before the next start: the scenario's processes are told apart by their tag alone.
    void app.invoke('hub', 'quit').catch(() => undefined);
    await app.exitCode();
    await app.stop();

    // Memory: the release build signed in, three widget windows on, main brought forward by a second launch.
    const seeded = await server.seed({ email: DEMO.email, password: DEMO.password });
    const profile = await prepareProfile(ctx, { token: seeded.token, serverUrl: server.url });
    const widgets = { nownext: { enabled: true }, today: { enabled: true }, focus: { enabled: true } };
    const setup = await ctx.driven(profile);
    await setup.inPage('main', `localStorage.setItem('widgets', arguments[0]); return null;`, [JSON.stringify(widgets)]);
    void setup.invoke('hub', 'quit').catch(() => undefined);
    await setup.exitCode();

    const running = ctx.plain(profile);
    for (const label of ['widget', 'widget-today', 'widget-focus']) {
      await waitFor(`the widget window ${label}`, async () => ((await findWindows(label, running.pid)).length > 0 ? true : undefined), 15_000);
    }
    await ctx.plain(profile).exit(5000);
    await waitFor('main shown', async () => ((await visibleLabels(running.pid)).includes('main') ? true : undefined));
    await sleep(4000); // the views' first loads and the live channel settle
    if (!running.running()) throw new Error(`the app ended: ${running.stderr()}`);
    const parts = processTree(running.pid).map((pid) => [programName(pid), memoryKiB(pid)] as const);
    const totalMiB = parts.reduce((sum, [, kib]) => sum + kib.pss, 0) / 1024;
    const privateMiB = parts.reduce((sum, [, kib]) => sum + kib.uss, 0) / 1024;
    const byName = parts.map(([name, kib]) => `${name} ${(kib.pss / 1024).toFixed(1)}`).join(', ');
    console.log(
      `memory, PSS of the process tree with main and three widget windows open: ${totalMiB.toFixed(1)} MiB (${byName}; private ${privateMiB.toFixed(1)} MiB; release build) - target < 250 MiB: ${totalMiB < 250 ? 'met' : 'MISSED'}`,
    );
  } finally {
    await ctx.cleanup();
  }
}

main().then(
  () => process.exit(0),
  (e) => {
    console.error(e instanceof Error ? e.message : e);
    process.exit(1);
  },
);
