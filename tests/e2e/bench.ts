// Start-up time and memory of the app on an X display (run through scripts/bench).
// usage: tsx tests/e2e/bench.ts [--runs N] [--automation PATH] [--release PATH]
import { randomUUID } from 'node:crypto';
import { mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { DrivenApp, PlainApp, visibleLabels, WIDGET_LABELS, type WidgetLabel } from './app';
import { endTagged, processTree, programName } from './processes';
import { lastPageLoad } from './pageLoads';
import { makeProfile, type Profile, scratch } from './profile';
import { sleep, waitFor } from './wait';
import { median, option } from './stats';
import { WidgetKind } from '../../ui/src/shared/widgets/widgetRegistry';

/** Milliseconds from exec to the end of the last of the four pages' load events. */
async function startOnce(binary: string, profile: Profile): Promise<number> {
  const tag = randomUUID();
  const runDir = join(scratch(), `bench-${tag.slice(0, 8)}`);
  mkdirSync(runDir);
  const app = await DrivenApp.start(binary, profile, tag, runDir);
  try {
    const elapsed = (await lastPageLoad(app)) - app.execTime();
    void app.invoke('hub', 'quit').catch(() => undefined);
    await app.exitCode();
    return elapsed;
  } finally {
    await app.stop();
    await endTagged(tag);
  }
}

type Memory = { pss: number; priv: number };

/** Proportional and private (unshared) memory of one process, in KiB. */
function memoryKiB(pid: number): Memory {
  try {
    const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const field = (name: string) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] ?? 0);
    return { pss: field('Pss'), priv: field('Private_Clean') + field('Private_Dirty') };
  } catch {
    return { pss: 0, priv: 0 };
  }
}

/** PSS of the release build's process tree once its pages have had ample time to load. */
async function memory(binary: string, profile: Profile, settleMs: number): Promise<Array<[string, Memory]>> {
  const tag = randomUUID();
  const app = PlainApp.start(binary, profile, tag);
  try {
    await sleep(settleMs);
    if (!app.running()) throw new Error(`the app ended: ${app.stderr()}`);
    return processTree(app.pid).map((pid) => [programName(pid), memoryKiB(pid)]);
  } finally {
    await app.stop();
    await endTagged(tag);
  }
}

/** A profile whose stored widget settings enable every kind, or none; stored by a run that then quits. */
async function widgetProfile(binary: string, enabled: boolean): Promise<Profile> {
  const profile = makeProfile(`bench-widgets-${enabled ? 'all' : 'none'}`);
  const tag = randomUUID();
  const runDir = join(scratch(), `bench-${tag.slice(0, 8)}`);
  mkdirSync(runDir);
  const app = await DrivenApp.start(binary, profile, tag, runDir);
  try {
    const settings = Object.fromEntries(WidgetKind.map((kind) => [kind, { enabled }]));
    await app.inPage('main', `localStorage.setItem('widgets', arguments[0]); return null;`, [JSON.stringify(settings)]);
    void app.invoke('hub', 'quit').catch(() => undefined);
    await app.exitCode();
  } finally {
    await app.stop();
    await endTagged(tag);
  }
  return profile;
}

const totalPss = (pids: number[]) => pids.reduce((sum, pid) => sum + memoryKiB(pid).pss, 0);

/**
 * PSS of the app's process tree once the hub has opened main (signed out) and every widget window
 * of `labels` shows its widget. The automation build, so the pages can be asked whether they are
 * drawn; its own cost is the same with and without the widgets.
 */
async function drivenPss(binary: string, profile: Profile, labels: readonly WidgetLabel[]): Promise<number> {
  const tag = randomUUID();
  const runDir = join(scratch(), `bench-${tag.slice(0, 8)}`);
  mkdirSync(runDir);
  const app = await DrivenApp.start(binary, profile, tag, runDir);
  try {
    await waitFor('main shown by the hub', async () => ((await visibleLabels(app.pid)).includes('main') ? true : undefined), 20_000);
    for (const label of labels) {
      await waitFor(`${label} drawn`, async () =>
        (await app.inPage<boolean>(label, `return document.querySelector('.widget, .wframe') !== null;`)) ? true : undefined,
      20_000);
    }
    await sleep(2000);
    return totalPss(processTree(app.pid));
  } finally {
    void app.invoke('hub', 'quit').catch(() => undefined);
    await app.stop();
    await endTagged(tag);
  }
}

/** What the seven widget windows add to the process tree's PSS, median of `runs` pairs. */
async function widgetMemory(automation: string, runs: number): Promise<void> {
  const none = await widgetProfile(automation, false);
  const all = await widgetProfile(automation, true);
  const added: number[] = [];
  for (let i = 0; i < runs; i++) {
    const without = await drivenPss(automation, none, []);
    const withAll = await drivenPss(automation, all, WIDGET_LABELS);
    added.push((withAll - without) / 1024);
  }
  const mib = median(added);
  console.log(
    `memory, the seven widget windows open: +${mib.toFixed(1)} MiB PSS median of ${runs} pairs ` +
      `(${added.map((a) => a.toFixed(1)).join(', ')}; signed out, every widget drawn) - target < 60 MiB: ${mib < 60 ? 'met' : 'MISSED'}`,
  );
}

async function main(): Promise<void> {
  const build = resolve(__dirname, '../../build/native');
  const automation = resolve(option('--automation', `${build}/velmora-automation`));
  const release = resolve(option('--release', `${build}/velmora`));
  const runs = Number(option('--runs', '5'));
  const profile = makeProfile('bench');

  await startOnce(automation, profile); // warms the file cache and creates the profile
  const times: number[] = [];
  for (let i = 0; i < runs; i++) times.push(await startOnce(automation, profile));
  const startMs = median(times);
  console.log(
    `start-up, exec to all four pages loaded: ${startMs.toFixed(0)} ms median of ${runs} warm runs ` +
      `(${times.map((t) => t.toFixed(0)).join(', ')}; automation build) - target < 400 ms: ${startMs < 400 ? 'met' : 'MISSED'}`,
  );

  const parts = await memory(release, profile, 3000);
  const mib = (kib: number) => (kib / 1024).toFixed(1);
  const totalMiB = parts.reduce((sum, [, m]) => sum + m.pss, 0) / 1024;
  const privateKiB = parts.reduce((sum, [, m]) => sum + m.priv, 0);
  const byName = parts.map(([name, m]) => `${name} ${mib(m.pss)}`).join(', ');
  // PSS shares libraries among every process that maps them, so it moves with what else runs;
  // the private part does not.
  console.log(
    `memory, PSS of the process tree with the four pages loaded: ${totalMiB.toFixed(1)} MiB (${byName}; ` +
      `${mib(privateKiB)} MiB of it private; release build, 3 s after start) - target < 200 MiB: ${totalMiB < 200 ? 'met' : 'MISSED'}`,
  );

  await widgetMemory(automation, 3);
}

main().then(
  () => process.exit(0),
  (e) => {
    console.error(e instanceof Error ? e.message : e);
    process.exit(1);
  },
);
