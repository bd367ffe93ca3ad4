// A clock of the test's own for one page: timers of a second or more that the page sets while
// the clock is holding them wait for `advance` instead of real time; shorter ones (renders,
// settling) and those set outside run as ever. Minutes of the page's time pass in moments. Given a
// date, the page's own time (`new Date()`, `Date.now()`) is that date plus the time advanced, so
// that what a page shows of the time is the test's to choose.
import type { DrivenApp, WindowLabel } from './app';

const INSTALL = `
  if (window.__e2eClock) return null;
  const [dateAt] = arguments;
  const real = { setTimeout: window.setTimeout.bind(window), clearTimeout: window.clearTimeout.bind(window),
                 setInterval: window.setInterval.bind(window), clearInterval: window.clearInterval.bind(window) };
  const clock = { now: 0, holding: false, timers: new Map(), nextId: 1e9, real };
  const hold = (fn, ms, every, args) => {
    const id = clock.nextId++;
    clock.timers.set(id, { fn, at: clock.now + ms, every, args });
    return id;
  };
  window.setTimeout = (fn, ms = 0, ...args) => (clock.holding && ms >= 1000 ? hold(fn, ms, 0, args) : real.setTimeout(fn, ms, ...args));
  window.setInterval = (fn, ms = 0, ...args) => (clock.holding && ms >= 1000 ? hold(fn, ms, ms, args) : real.setInterval(fn, ms, ...args));
  window.clearTimeout = (id) => (clock.timers.delete(id) ? undefined : real.clearTimeout(id));
  window.clearInterval = (id) => (clock.timers.delete(id) ? undefined : real.clearInterval(id));
  window.__e2eClock = clock;
  if (dateAt !== null) {
    const RealDate = window.Date;
    const at = () => dateAt + clock.now;
    class TestDate extends RealDate {
      constructor(...args) {
        if (args.length === 0) super(at());
        else super(...args);
      }
      static now() {
        return at();
      }
    }
    window.Date = TestDate;
  }
  return null;`;

const ADVANCE = `
  const [ms, pauseMs] = arguments;
  const clock = window.__e2eClock;
  const until = clock.now + ms;
  for (;;) {
    let next = null;
    for (const [id, timer] of clock.timers) if (timer.at <= until && (next === null || timer.at < next[1].at)) next = [id, timer];
    if (next === null) break;
    const [id, timer] = next;
    clock.now = timer.at;
    if (timer.every > 0) timer.at += timer.every;
    else clock.timers.delete(id);
    timer.fn(...timer.args);
    // A frame for what the timer set off: renders, effects and the requests they make.
    await new Promise((resolve) => clock.real.setTimeout(resolve, pauseMs));
  }
  clock.now = until;
  return clock.timers.size;`;

export class PageClock {
  private constructor(
    private readonly app: DrivenApp,
    private readonly label: WindowLabel,
  ) {}

  /**
   * Puts the clock into the page; it holds nothing until `hold` is called. With `dateAt` (ms
   * since the epoch) the page's time stands at that moment until the clock advances it.
   */
  static async install(app: DrivenApp, label: WindowLabel, dateAt: number | null = null): Promise<PageClock> {
    await app.inPage(label, INSTALL, [dateAt]);
    return new PageClock(app, label);
  }

  /** Whether timers set from now on are held for `advance`. */
  async hold(on: boolean): Promise<void> {
    await this.app.inPage(this.label, 'window.__e2eClock.holding = arguments[0]; return null;', [on]);
  }

  /** Runs the held timers due within `ms` of page time, in order; answers how many are left. */
  async advance(ms: number, pauseMs = 40): Promise<number> {
    return this.app.inPage<number>(this.label, ADVANCE, [ms, pauseMs]);
  }
}
