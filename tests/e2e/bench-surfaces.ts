// The desktop surfaces' latencies on an X display (run through scripts/bench):
// - Ctrl+Shift+Space to the capture window shown with its input holding the focus, the moment
//   read in the capture page (target: median under 50 ms), and the first press after start apart;
// - a reminder pushed on the live channel to the alert window shown (target: median under 100 ms),
//   and the first after start apart.
// usage: tsx tests/e2e/bench-surfaces.ts [--runs N] [--automation PATH]
import { type ChildProcess, spawn } from 'node:child_process';
import { resolve } from 'node:path';
import { sampleReminder } from '../../ui/src/shared/contract/testRecords';
import { type DrivenApp, windowOf } from './app';
import { FakeServer } from './fakeServer';
import { ScenarioContext } from './runner';
import { startSignedIn } from './session';
import { median, option } from './stats';
import { waitFor } from './wait';
import { windowInfo } from './x11';

// Armed in the capture page before each press: notes the first moment the page has the focus and
// its input holds it, checked at every focus change and on every turn of the event loop. The input
// is looked up each time: before the first showing the page has not drawn it yet.
const ARM_FOCUS_PROBE = `
  window.__focusedAt = 0;
  const check = () => {
    const input = document.querySelector('input');
    if (window.__focusedAt || !input || !document.hasFocus() || document.activeElement !== input) return false;
    window.__focusedAt = performance.timeOrigin + performance.now();
    return true;
  };
  window.addEventListener('focus', check, true);

  const channel = new MessageChannel();
  channel.port1.onmessage = () => { if (!check()) channel.port2.postMessage(0); };
  channel.port2.postMessage(0);
  return document.hasFocus();`;

/**
 * One xdotool reading commands from its input, so a press costs no process start; without its
 * default pause between key events, which only delays the keys reaching the X server.
 */
class Keyboard {
  private readonly child: ChildProcess = spawn('xdotool', ['-'], { stdio: ['pipe', 'ignore', 'inherit'] });
  press(combo: string): void {
    this.child.stdin?.write(`key --delay 0 ${combo}\n`);
  }
  stop(): void {
    this.child.stdin?.end();
  }
}

/** Milliseconds from the press to the focused input, read in the capture page. */
async function pressToFocus(app: DrivenApp, keyboard: Keyboard): Promise<number> {
  const focusedBefore = await app.inPage<boolean>('capture', ARM_FOCUS_PROBE);
  if (focusedBefore) throw new Error('the hidden capture page still has the focus');
  const pressedAt = Date.now();
  keyboard.press('ctrl+shift+space');
  const focusedAt = await waitFor('the capture input to hold the focus', async () => {
    const at = await app.inPage<number>('capture', 'return window.__focusedAt;');
    return at > 0 ? at : undefined;
  });
  return focusedAt - pressedAt;
}

/** The first press after start, when the page draws its box, and then `runs` later ones. */
async function hotkeyToFocus(app: DrivenApp, runs: number): Promise<{ first: number; later: number[] }> {
  const keyboard = new Keyboard();
  const later: number[] = [];
  try {
    const first = await pressToFocus(app, keyboard);
    const xid = await windowOf('capture', app.pid);
    for (let i = 0; i < runs + 1; i++) {
      await app.invoke('hub', 'host:core:window|hide', { label: 'capture' });
      await waitFor('capture to be hidden', async () => ((await windowInfo(xid)).mapped ? undefined : true));
      const time = await pressToFocus(app, keyboard);
      if (i > 0) later.push(time);
    }
    return { first, later };
  } finally {
    keyboard.stop();
  }
}

// Armed in the hub page: notes when the websocket text carrying the reminder arrives.
const ARM_ARRIVAL_PROBE = `
  const id = arguments[0];
  window.__arrivedAt = 0;
  const on = (e) => {
    const d = e.detail;
    if (d && d.event === 'websocket:message' && d.payload.message.type === 'Text' && d.payload.message.data.includes(id)) {
      window.__arrivedAt = performance.timeOrigin + performance.now();
      window.removeEventListener('velmora-host-event', on);
    }
  };
  window.addEventListener('velmora-host-event', on);
  return null;`;

// Armed in the alert page: notes the first moment the page is shown with this reminder's message.
const ARM_ALERT_PROBE = `
  const message = arguments[0];
  window.__shownAt = 0;
  const check = () => {
    if (window.__shownAt) return true;
    if (document.visibilityState !== 'visible' || document.getElementById('alert-message')?.textContent !== message) return false;
    window.__shownAt = performance.timeOrigin + performance.now();
    return true;
  };
  const channel = new MessageChannel();
  channel.port1.onmessage = () => { if (!check()) channel.port2.postMessage(0); };
  channel.port2.postMessage(0);
  return null;`;

/**
 * Milliseconds from the push (and from the text's arrival in the hub) to the alert shown: the first
 * reminder after start, when the page draws itself, and then `runs` later ones.
 */
async function reminderToAlert(
  ctx: ScenarioContext,
  runs: number,
): Promise<{ pushed: number[]; arrived: number[]; first: number }> {
  const server = await FakeServer.start(ctx);
  const { app } = await startSignedIn(ctx, server);
  const pushed: number[] = [];
  const arrived: number[] = [];
  let first = 0;
  for (let i = 0; i < runs + 1; i++) {
    await app.invoke('hub', 'host:core:window|hide', { label: 'alert' });
    const id = `01HVBENCH${String(i).padStart(17, '0')}`;
    const message = `Bench reminder ${i}`;
    await app.inPage('hub', ARM_ARRIVAL_PROBE, [id]);
    await app.inPage('alert', ARM_ALERT_PROBE, [message]);
    const pushedAt = Date.now();
    await server.pushLive({ type: 'reminder.fired', payload: { reminder: sampleReminder({ id, message, level: 'critical', fireAt: new Date().toISOString() }), actions: [] } });
    const shownAt = await waitFor('the alert shown', async () => {
      const at = await app.inPage<number>('alert', 'return window.__shownAt;');
      return at > 0 ? at : undefined;
    });
    const arrivedAt = await app.inPage<number>('hub', 'return window.__arrivedAt;');
    if (i === 0) {
      first = shownAt - arrivedAt;
      continue;
    }
    pushed.push(shownAt - pushedAt);
    arrived.push(shownAt - arrivedAt);
  }
  return { pushed, arrived, first };
}

const summary = (times: number[]) =>
  `median ${median(times).toFixed(1)} ms of ${times.length} (min ${Math.min(...times).toFixed(1)}, max ${Math.max(...times).toFixed(1)})`;

async function main() {
  const runs = Number(option('--runs', '20'));
  const binary = resolve(option('--automation', 'build/native/velmora-automation'));
  const ctx = new ScenarioContext({ automation: binary, release: binary }, 'bench surfaces');
  try {
    const app = await ctx.driven();
    const hotkey = await hotkeyToFocus(app, runs);
    // Ended before the next start, which would otherwise find the program still running and
    // hand over to it.
    void app.invoke('hub', 'quit').catch(() => undefined);
    await app.exitCode();
    await app.stop();
    console.log(`hotkey to capture input focused: ${summary(hotkey.later)}; the first press after start ${hotkey.first.toFixed(1)} ms; target under 50 ms`);
    const alert = await reminderToAlert(ctx, runs);
    console.log(
      `live reminder to alert shown, from its arrival in the hub: ${summary(alert.arrived)}; the first after start ${alert.first.toFixed(1)} ms; target under 100 ms`,
    );
    console.log(`  the same from the server's push: ${summary(alert.pushed)}`);
  } finally {
    await ctx.cleanup();
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
