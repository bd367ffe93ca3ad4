// The hub over a simulated day of one live message a second (run through scripts/bench):
// 1. in this process on a fake clock, the real hub service with its broadcast: the size of the
//    hub state in the first and the last hour, and the V8 heap before and after the day (with
//    --expose-gc; V8, not the app's engine);
// 2. in the app, the same day pushed by the fake server as fast as the hub takes it, with every
//    other window destroyed so that the hub page is the only page in the web process: the
//    JavaScript heap after a full collection, as the engine itself logs it (JSC_logGC), after the
//    first hour, after the day, after a second day of the same messages and after a day of the
//    same traffic about other reminders, tasks and sessions; and the process's private memory
//    beside it. A day of new ids tells growth kept per id (a leak in a client that runs for
//    weeks) from caches that fill once. WebKitGTK reports no heap to scripts or drivers, and the
//    private memory mostly measures when the engine last collected, so only the heap after a
//    collection tells growth from garbage. Pushed this fast, the page holds more while busy than
//    it keeps (it gave back some 2.4 MiB after five quiet minutes in one run, with the state
//    unchanged), and the hub's real-time clock keeps the reminders settled in the last five
//    minutes of pushing (a whole day's) in its state; a last reading after five quiet minutes and
//    one more message shows what stays.
// usage: tsx --expose-gc tests/e2e/bench-hub.ts [--automation PATH] [--skip-app]
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import type { LiveEvent } from '../../ui/src/shared/contract';
import type { KvStore } from '../../ui/src/shared/storage';
import type { HubState } from '../../ui/src/shared/hub';
import { RESOLVED_RETENTION_MS } from '../../ui/src/shared/live/liveState';
import { DAY_START, SECONDS_PER_DAY, dayMessage } from '../../ui/src/shared/live/testDay';
import { HubService } from '../../ui/src/windows/hub/hubService';
import type { HubPlatform } from '../../ui/src/windows/hub/hubPlatform';
import type { DrivenApp } from './app';
import { FakeServer } from './fakeServer';
import { processTree, programName } from './processes';
import { ScenarioContext } from './runner';
import { hubState, startSignedIn } from './session';
import { option } from './stats';
import { sleep, waitFor } from './wait';

const BATCH = 200;
const gc = (globalThis as { gc?: () => void }).gc;

function memoryKv(): KvStore {
  const data = new Map<string, string>();
  return { get: (k) => data.get(k) ?? null, set: (k, v) => void data.set(k, v), remove: (k) => void data.delete(k) };
}

function simulatedHub(clock: { ms: number }): HubService {
  const nothing = async () => undefined;
  const platform: HubPlatform = {
    clock: { now: () => new Date(clock.ms) },
    kv: memoryKv(),
    fetch: () => Promise.reject(new Error('offline')),
    connectSocket: () => Promise.reject(new Error('offline')),
    tokenGet: async () => null,
    tokenDelete: nothing,
    idleSeconds: async () => 0,
    newKey: () => crypto.randomUUID(),
    notify: nothing,
    showAlert: nothing,
    hideAlert: nothing,
    setClickThrough: nothing,
    openMain: nothing,
    syncWidgets: nothing,
    createTray: async () => () => undefined,
  };
  return new HubService(platform);
}

function heapUsed(): number {
  gc?.();
  return process.memoryUsage().heapUsed;
}

function inProcessDay(): void {
  const clock = { ms: DAY_START };
  const hub = simulatedHub(clock);
  let broadcast = 0;
  // The broadcast as the shell's event service takes it.
  hub.subscribe((state: HubState) => void (broadcast = JSON.stringify({ event: 'hub:state', payload: state }).length));
  let firstHour = 0;
  let lastHour = 0;
  let heapAfterFirstHour = 0;
  const started = performance.now();
  for (let s = 0; s < SECONDS_PER_DAY; s++) {
    clock.ms = DAY_START + s * 1000;
    const action = dayMessage(s);
    if (action.kind === 'event') hub.onEvent(action.event);
    else hub.apply(action);
    if (s === 3600) heapAfterFirstHour = heapUsed();
    if (s % 10 !== 0) continue;
    if (s < 3600) firstHour = Math.max(firstHour, broadcast);
    if (s >= SECONDS_PER_DAY - 3600) lastHour = Math.max(lastHour, broadcast);
  }
  const seconds = (performance.now() - started) / 1000;
  const heapAtEnd = heapUsed();
  console.log(
    `hub state over a simulated day (fake clock, ${SECONDS_PER_DAY} messages in ${seconds.toFixed(1)} s): ` +
      `largest broadcast ${firstHour} B in the first hour, ${lastHour} B in the last hour`,
  );
  if (gc) {
    const growth = ((heapAtEnd - heapAfterFirstHour) / heapAfterFirstHour) * 100;
    console.log(
      `V8 heap of this process after the first hour ${(heapAfterFirstHour / 1048576).toFixed(2)} MiB, after the day ` +
        `${(heapAtEnd / 1048576).toFixed(2)} MiB: ${growth.toFixed(2)} % - target < 5 %: ${growth < 5 ? 'met' : 'MISSED'}`,
    );
  } else {
    console.log('V8 heap: not measured (run with --expose-gc)');
  }
}

/**
 * The live messages that a server sends over the day: the hub's own steps left out, and in place
 * of an acknowledgement here the `reminder.resolved` that the server sends every device after it.
 */
function serverEvents(day: number): LiveEvent[] {
  const events: LiveEvent[] = [];
  for (let s = 0; s < SECONDS_PER_DAY; s++) {
    const action = dayMessage(s, day);
    if (action.kind === 'event') events.push(action.event);
    if (action.kind !== 'acked') continue;
    const at = new Date(DAY_START + s * 1000).toISOString();
    events.push({ type: 'reminder.resolved', payload: { reminderId: action.reminderId, action: 'done', channel: 'desktop' }, at });
  }
  return events;
}

/** Private memory of the app's web process, in KiB. */
function webProcessKiB(pid: number): number {
  const web = processTree(pid).find((p) => programName(p).startsWith('WebKitWebProcess'));
  if (web === undefined) throw new Error('no web process');
  const text = readFileSync(`/proc/${web}/smaps_rollup`, 'utf8');
  const field = (name: string) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] ?? 0);
  return field('Private_Clean') + field('Private_Dirty');
}

/**
 * The JavaScript heap of the web process after a full collection, in KiB: the engine logs the
 * heap it kept. Small buffers made and dropped in the page make it collect (small, so that one
 * still seen on the stack keeps little); the least of two collections is taken.
 */
async function heapAfterCollectionKiB(app: DrivenApp): Promise<number> {
  let least = Infinity;
  for (let i = 0; i < 2; i++) least = Math.min(least, await fullCollectionKiB(app));
  return least;
}

/** Makes garbage until the engine logs a full collection (a busy machine may take a few rounds). */
async function fullCollectionKiB(app: DrivenApp): Promise<number> {
  for (let round = 0; round < 6; round++) {
    const from = app.stderr().length;
    await app.inPage('hub', 'for (let i = 0; i < 5120; i++) new ArrayBuffer(64 << 10); return null;');
    const kept = await waitFor(
      "a full collection in the engine's log",
      () => {
        const log = app.stderr().slice(from);
        const full = log.lastIndexOf('=> FullCollection');
        const end = full < 0 ? null : /=> (\d+)kb, p=[\d.]+ms \(max [\d.]+\), cycle [\d.]+ms END\]/.exec(log.slice(full));
        return end ? Number(end[1]) : undefined;
      },
      5_000,
    ).catch(() => undefined);
    if (kept !== undefined) return kept;
  }
  throw new Error("no full collection in the engine's log after six rounds of garbage");
}

/** The heap and the web process's private memory after the same collection, in KiB, and the hub state's size. */
async function collectedKiB(app: DrivenApp): Promise<{ heap: number; process: number; state: number }> {
  const state = JSON.stringify(await hubState(app, 'hub')).length;
  const heap = await heapAfterCollectionKiB(app);
  // Freed pages go back to the system a moment after the collection.
  await sleep(3000);
  return { heap, process: webProcessKiB(app.pid), state };
}

async function appDay(automation: string): Promise<void> {
  // The engine logs each collection on standard error; profiles take the environment as it is.
  process.env.JSC_logGC = '1';
  const ctx = new ScenarioContext({ automation, release: automation }, 'bench hub day');
  try {
    const server = await FakeServer.start(ctx);
    const { app, seeded } = await startSignedIn(ctx, server);
    for (const label of ['main', 'capture', 'alert', 'widget']) {
      const answer = await app.invoke('hub', 'host:core:window|destroy', { label });
      if (answer.status !== 200) throw new Error(`destroying ${label}: ${JSON.stringify(answer.value)}`);
    }
    const email = (await server.api<{ email: string }>('GET', '/me', seeded.token)).value.email;
    // Pushed in small batches, each followed by a call the hub answers only after the batch:
    // the app is given what it can take, not flooded.
    const push = async (events: LiveEvent[], from: number, to: number) => {
      for (let batch = from; batch < to; batch += BATCH) {
        for (let i = batch; i < Math.min(to, batch + BATCH); i++) {
          const e = events[i]!;
          await server.pushLive({ type: e.type, payload: e.payload, at: e.at, email });
        }
        await waitFor('the hub to take the batch', () => hubState(app, 'hub').then(() => true), 60_000);
      }
    };
    // The day is pushed in a few minutes, so the reminders settled over all of it are
    // still within the hub's retention when the push ends; a real day at a message a second keeps
    // a few. Each judged reading therefore comes after the retention has passed and one more message.
    const settle = async (events: LiveEvent[]) => {
      await sleep(RESOLVED_RETENTION_MS + 1000);
      await push(events, 0, 1);
    };
    const events = serverEvents(0);
    const hour = Math.floor(events.length / 24);
    const started = Date.now();
    await push(events, 0, hour);
    console.log(`first hour pushed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
    const busyHour = await collectedKiB(app);
    await settle(events);
    const before = await collectedKiB(app);
    await push(events, hour, events.length);
    const seconds = (Date.now() - started) / 1000;
    const busyDay = await collectedKiB(app);
    await settle(events);
    const after = await collectedKiB(app);
    await push(events, 0, events.length);
    await settle(events);
    const same = await collectedKiB(app);
    const fresh = serverEvents(1);
    await push(fresh, 0, fresh.length);
    await settle(fresh);
    const other = await collectedKiB(app);
    const growth = (a: number, b: number) => ((b - a) / a) * 100;
    const mib = (kib: number) => `${(kib / 1024).toFixed(1)} MiB`;
    const heapGrowth = growth(before.heap, after.heap);
    console.log(
      `hub page's JavaScript heap after a full collection, over a day of ${events.length} live messages ` +
        `(pushed in ${seconds.toFixed(0)} s), each reading once settled reminders have gone: ${mib(before.heap)} after the first hour, ` +
        `${mib(after.heap)} after the day: ${heapGrowth.toFixed(2)} % - target < 5 %: ${heapGrowth < 5 ? 'met' : 'MISSED'}`,
    );
    console.log(`  read at once, with the day's settled reminders still kept: ${mib(busyHour.heap)} after the first hour, ${mib(busyDay.heap)} after the day`);
    console.log(`  after a second day of the same messages: ${mib(same.heap)}, ${growth(after.heap, same.heap).toFixed(2)} % from the end of the first`);
    console.log(
      `  after a further day with new ids throughout: ${mib(other.heap)}, ${growth(same.heap, other.heap).toFixed(2)} % from the day before`,
    );
    const readings = [busyHour, before, busyDay, after, same, other];
    console.log(
      `  the web process's private memory at the same points (busy hour, hour, busy day, day, same day, new day): ` +
        `${readings.map((r) => mib(r.process)).join(', ')} (engine caches and library pages included)`,
    );
    console.log(`  the hub state at the same points: ${readings.map((r) => r.state).join(', ')} B of JSON`);
    const state = await hubState(app, 'hub');
    await waitFor('the hub to be connected still', () => (state.live.connected ? true : undefined));
  } finally {
    await ctx.cleanup();
  }
}

async function main(): Promise<void> {
  inProcessDay();
  if (process.argv.includes('--skip-app')) return;
  if (!process.env.DISPLAY) throw new Error('no DISPLAY: run through scripts/bench (or scripts/desktop-env)');
  await appDay(resolve(option('--automation', resolve(__dirname, '../../build/native/velmora-automation'))));
}

main().then(
  () => process.exit(0),
  (e) => {
    console.error(e instanceof Error ? e.message : e);
    process.exit(1);
  },
);
