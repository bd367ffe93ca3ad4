// The client against the engine's own floor, on an X display (run through scripts/bench): launches
// of the client (signed out: its four pages and the now/next bar the hub opens) alternate with
// launches of the empty shell (native/bench: the same host and engine set-up, four windows, empty
// pages, its main window on screen as the client's is when signed out), both driven the same
// way. Each launch gives the time from exec to the last of the four pages' load events and the
// PSS of its process tree 10 s after that; the bench prints the client's figures over the
// shell's, median and spread of the runs.
// usage: tsx tests/e2e/bench-floor.ts [--runs N] [--automation PATH] [--shell PATH] [--maps [--map-count N]] [--pages [--pages-dir DIR]]
import { randomUUID } from 'node:crypto';
import { mkdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { DrivenApp, LABELS, type Label } from './app';
import { endTagged, processTree, programName } from './processes';
import { lastPageLoad } from './pageLoads';
import { makeProfile, type Profile, scratch } from './profile';
import { sleep } from './wait';
import { median, option } from './stats';

const SETTLE_MS = 10_000;

/** One launch's figures: milliseconds to the last load event, memory in KiB by program name. */
type Launch = {
  startMs: number;
  memory: Map<string, Memory>;
  cpuMs: Map<string, number>;
  pages?: Map<Label, PageFigures>;
};

/** What one page did before and by its load event, as it reports it. */
type PageFigures = {
  originMs: number;
  loadMs: number;
  domContentMs: number;
  files: string[];
  fonts: number;
  nodes: number;
  styleRules: number;
};

/** PSS in KiB: the whole, its anonymous part, and each mapping's share by name ("[anonymous]", "[heap]" or a file). */
type Memory = { pss: number; anonymous: number; mappings: Map<string, number> };

/**
 * PSS of one process in KiB, and the part of it in anonymous memory (the heaps: script, DOM,
 * style, decoded fonts and images); the rest is libraries and other mapped files, shared with
 * whatever else runs.
 */
function memoryKiB(pid: number): Memory {
  let text = '';
  try {
    text = readFileSync(`/proc/${pid}/smaps`, 'utf8');
  } catch {
    return { pss: 0, anonymous: 0, mappings: new Map() };
  }
  let pss = 0;
  let anonymous = 0;
  let mapping = '';
  const mappings = new Map<string, number>();
  for (const line of text.split('\n')) {
    const head = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (head) {
      mapping = head[1] || '[anonymous]';
      continue;
    }
    const kib = Number(/^Pss:\s+(\d+) kB/.exec(line)?.[1] ?? NaN);
    if (Number.isNaN(kib)) continue;
    pss += kib;
    if (!mapping.startsWith('/')) anonymous += kib;
    mappings.set(mapping, (mappings.get(mapping) ?? 0) + kib);
  }
  return { pss, anonymous, mappings };
}

/** The shell process under one name for both programs, so that the two can be set side by side. */
const SHELL_PROCESS = 'shell process';

/** Memory of every process in the tree, summed by program name (the web process, the network process, the shell). */
function treeMemory(root: number): Map<string, Memory> {
  const byName = new Map<string, Memory>();
  for (const pid of processTree(root)) {
    const name = pid === root ? SHELL_PROCESS : programName(pid);
    const sum = byName.get(name) ?? { pss: 0, anonymous: 0, mappings: new Map<string, number>() };
    const own = memoryKiB(pid);
    sum.pss += own.pss;
    sum.anonymous += own.anonymous;
    for (const [mapping, kib] of own.mappings) sum.mappings.set(mapping, (sum.mappings.get(mapping) ?? 0) + kib);
    byName.set(name, sum);
  }
  return byName;
}

const CLOCK_TICKS = 100;

/** CPU time (user and system) a process has used so far, in ms. */
function cpuMs(pid: number): number {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return ((Number(fields[11]) + Number(fields[12])) * 1000) / CLOCK_TICKS;
  } catch {
    return 0;
  }
}

/** CPU time of every process in the tree, summed by program name. */
function treeCpu(root: number): Map<string, number> {
  const byName = new Map<string, number>();
  for (const pid of processTree(root)) {
    const name = pid === root ? SHELL_PROCESS : programName(pid);
    byName.set(name, (byName.get(name) ?? 0) + cpuMs(pid));
  }
  return byName;
}

/** Where one program's memory differs most from the other's, mapping by mapping, in MiB. */
function mappingDifferences(client: Memory, shell: Memory, count: number): string {
  const names = new Set([...client.mappings.keys(), ...shell.mappings.keys()]);
  const differences = [...names].map((name) => ({
    name: name.split('/').at(-1)!,
    kib: (client.mappings.get(name) ?? 0) - (shell.mappings.get(name) ?? 0),
  }));
  differences.sort((a, b) => Math.abs(b.kib) - Math.abs(a.kib));
  return differences
    .slice(0, count)
    .map((d) => `${d.name} ${d.kib >= 0 ? '+' : ''}${mib(d.kib)}`)
    .join(', ');
}

// The page's own files (its scripts and style sheets) as the document names them, the font faces
// it has loaded, its style rules and elements.
const PAGE_FIGURES = `const nav = performance.getEntriesByType('navigation')[0];
  const path = (url) => new URL(url, location.href).pathname;
  const files = [
    ...[...document.scripts].filter((s) => s.src).map((s) => path(s.src)),
    ...[...document.querySelectorAll('link[rel=stylesheet]')].map((l) => path(l.href)),
  ];
  let styleRules = 0;
  for (const sheet of document.styleSheets) { try { styleRules += sheet.cssRules.length; } catch (e) {} }
  return { originMs: performance.timeOrigin, loadMs: nav.loadEventEnd, domContentMs: nav.domContentLoadedEventEnd, files,
    fonts: [...document.fonts].filter((f) => f.status === 'loaded').length,
    nodes: document.getElementsByTagName('*').length, styleRules };`;

async function launchOnce(binary: string, profile: Profile, withPages: boolean): Promise<Launch> {
  const tag = randomUUID();
  const runDir = join(scratch(), `floor-${tag.slice(0, 8)}`);
  mkdirSync(runDir);
  const app = await DrivenApp.start(binary, profile, tag, runDir);
  try {
    const lastLoad = await lastPageLoad(app, 20_000);
    const cpu = treeCpu(app.pid);
    const startMs = lastLoad - app.execTime();
    const wait = lastLoad + SETTLE_MS - Date.now();
    if (wait > 0) await sleep(wait);
    const memory = treeMemory(app.pid);
    let pages: Map<Label, PageFigures> | undefined;
    if (withPages) {
      pages = new Map();
      for (const label of LABELS) {
        const figures = await app.inPage<PageFigures>(label, PAGE_FIGURES);
        pages.set(label, { ...figures, originMs: figures.originMs - app.execTime() });
      }
    }
    return { startMs, memory, cpuMs: cpu, pages };
  } finally {
    await app.stop();
    await endTagged(tag);
  }
}

const total = (memory: Map<string, Memory>) => [...memory.values()].reduce((sum, m) => sum + m.pss, 0);
const mib = (kib: number) => (kib / 1024).toFixed(1);

function spread(values: number[], digits: number): string {
  const low = Math.min(...values);
  const high = Math.max(...values);
  return `median ${median(values).toFixed(digits)}, ${low.toFixed(digits)} to ${high.toFixed(digits)}`;
}

/** Median PSS of each program over the launches, and of its anonymous part, in MiB. */
function byProgram(launches: Launch[]): string {
  const names = [...new Set(launches.flatMap((l) => [...l.memory.keys()]))].sort();
  const med = (name: string, part: 'pss' | 'anonymous') => mib(median(launches.map((l) => l.memory.get(name)?.[part] ?? 0)));
  return names.map((name) => `${name} ${med(name, 'pss')} (anonymous ${med(name, 'anonymous')})`).join(', ');
}

/** Median CPU time of each program by the time the last page had loaded, in ms. */
function cpuByProgram(launches: Launch[]): string {
  const names = [...new Set(launches.flatMap((l) => [...l.cpuMs.keys()]))].sort();
  return names.map((name) => `${name} ${median(launches.map((l) => l.cpuMs.get(name) ?? 0)).toFixed(0)}`).join(', ');
}

/** A built file's size in KiB, from the pages the executable was built with. */
function fileKiB(dist: string, path: string): number {
  try {
    return statSync(join(dist, path)).size / 1024;
  } catch {
    return 0;
  }
}

// A built module's static imports, as the minified output writes them.
const STATIC_IMPORT = /(?:import|export)\s*(?:[\w{}\s,*$]*?from\s*)?["']\.\/([\w.-]+\.js)["']/g;

/** The scripts a page names and every module they import statically: what loads before its load event. */
function scriptsLoaded(dist: string, named: string[]): string[] {
  const seen = new Set<string>();
  const todo = named.filter((f) => f.endsWith('.js'));
  while (todo.length > 0) {
    const file = todo.pop()!;
    if (seen.has(file)) continue;
    seen.add(file);
    let text = '';
    try {
      text = readFileSync(join(dist, file), 'utf8');
    } catch {
      continue;
    }
    const folder = file.slice(0, file.lastIndexOf('/') + 1);
    for (const match of text.matchAll(STATIC_IMPORT)) todo.push(folder + match[1]);
  }
  return [...seen];
}

function printPages(launch: Launch, dist: string): void {
  for (const [label, page] of launch.pages ?? []) {
    const kib = (files: string[]) => files.reduce((sum, f) => sum + fileKiB(dist, f), 0).toFixed(1);
    const scripts = scriptsLoaded(dist, page.files);
    console.log(
      `  ${label}: navigation ${page.originMs.toFixed(0)} ms after exec, DOM content ${page.domContentMs.toFixed(0)} ms, load ${page.loadMs.toFixed(0)} ms after its navigation; ` +
        `scripts ${kib(scripts)} KiB in ${scripts.length} files, style ${kib(page.files.filter((f) => f.endsWith('.css')))} KiB (${page.styleRules} rules), ` +
        `${page.fonts} font faces loaded, ${page.nodes} elements`,
    );
  }
}

async function main(): Promise<void> {
  const build = resolve(__dirname, '../../build/native');
  const client = resolve(option('--automation', `${build}/velmora-automation`));
  const shell = resolve(option('--shell', `${build}/bench/velmora-empty-shell`));
  const runs = Number(option('--runs', '7'));
  const clientProfile = makeProfile('floor-client');
  const shellProfile = makeProfile('floor-shell');

  // Warms the file cache and creates each profile; its figures are not kept.
  await launchOnce(client, clientProfile, false);
  await launchOnce(shell, shellProfile, false);
  const clients: Launch[] = [];
  const shells: Launch[] = [];
  for (let i = 0; i < runs; i++) {
    // Alternating, so that what else the machine does weighs on both alike.
    clients.push(await launchOnce(client, clientProfile, i === 0 && process.argv.includes('--pages')));
    shells.push(await launchOnce(shell, shellProfile, false));
  }

  const startRatios = clients.map((c, i) => c.startMs / shells[i]!.startMs);
  const pssRatios = clients.map((c, i) => total(c.memory) / total(shells[i]!.memory));
  const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
  console.log(`side by side with the empty shell, ${runs} alternating launches of each (load average ${load}):`);
  console.log(
    `  start-up, exec to the last of the four pages' load events: client ${clients.map((c) => c.startMs.toFixed(0)).join(', ')} ms; ` +
      `empty shell ${shells.map((s) => s.startMs.toFixed(0)).join(', ')} ms`,
  );
  console.log(
    `  PSS of the process tree ${SETTLE_MS / 1000} s after: client ${clients.map((c) => mib(total(c.memory))).join(', ')} MiB ` +
      `(${byProgram(clients)}); empty shell ${shells.map((s) => mib(total(s.memory))).join(', ')} MiB (${byProgram(shells)})`,
  );
  console.log(
    `  CPU time by the last load (ms, as /proc counts it, read a moment after): client ${cpuByProgram(clients)}; ` +
      `empty shell ${cpuByProgram(shells)}`,
  );
  const verdict = (ratios: number[]) => (median(ratios) <= 1.15 ? 'met' : 'MISSED');
  console.log(`  start-up ratio, client / empty shell: ${spread(startRatios, 2)} - target <= 1.15: ${verdict(startRatios)}`);
  console.log(`  memory ratio, client / empty shell: ${spread(pssRatios, 2)} - target <= 1.15: ${verdict(pssRatios)}`);
  if (process.argv.includes('--maps')) {
    // One pair of launches, the last; the client's own executable and the shell's differ in name.
    console.log('  where the client\'s memory differs from the empty shell\'s, in the last pair of launches (MiB of PSS):');
    const client = clients.at(-1)!.memory;
    const shell = shells.at(-1)!.memory;
    for (const [name, memory] of client) {
      const floor = shell.get(name);
      if (floor) console.log(`    ${name}: ${mappingDifferences(memory, floor, Number(option('--map-count', '10')))}`);
    }
  }
  if (clients[0]?.pages) {
    console.log('  the client\'s pages in its first measured launch:');
    printPages(clients[0], resolve(option('--pages-dir', resolve(__dirname, '../../ui/dist'))));
  }
}

main().then(
  () => process.exit(0),
  (e) => {
    console.error(e instanceof Error ? e.message : e);
    process.exit(1);
  },
);
