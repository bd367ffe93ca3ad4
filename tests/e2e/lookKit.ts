// Pictures of the app in the real engine for people to judge: the app signed in to the fake
// server's demo day on a desktop with a compositing manager (as every mainstream X desktop has),
// each look (language and theme) set through the hub as the settings set it, windows shot by
// label, each beside the whole X screen as the user sees it (stacking, popups, see-through
// windows, fonts), and a set of shots put side by side in one picture. A run whose pages draw an
// icon without colour fails.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { type DrivenApp, LABELS, type WindowLabel, windowOf } from './app';
import { Compositor } from './compositor';
import { FakeServer } from './fakeServer';
import { checkIconColours } from './iconGlyphs';
import { type Binaries, ScenarioContext } from './runner';
import { hubResult, startSignedIn } from './session';
import { sleep, waitFor } from './wait';
import { windowInfo } from './x11';

export type Look = { locale: 'he' | 'en'; theme: 'light' | 'dark' };

/** The four looks every window is judged in. */
export const LOOKS: readonly Look[] = [
  { locale: 'he', theme: 'light' },
  { locale: 'he', theme: 'dark' },
  { locale: 'en', theme: 'light' },
  { locale: 'en', theme: 'dark' },
];

export const lookName = (look: Look) => `${look.locale}-${look.theme}`;

const DEMO_EMAIL = 'demo@velmora.test';

export class LookRun {
  private constructor(
    readonly ctx: ScenarioContext,
    readonly server: FakeServer,
    readonly app: DrivenApp,
    readonly out: string,
    private compositor: Compositor | null,
  ) {}

  /** The app signed in to the demo account of a fresh fake server; pictures go to `out`. */
  static async start(name: string, out: string): Promise<LookRun> {
    const build = resolve(__dirname, '../../build/native');
    const binaries: Binaries = { automation: `${build}/velmora-automation`, release: `${build}/velmora` };
    const ctx = new ScenarioContext(binaries, `look-${name}`);
    try {
      const compositor = await startCompositor(ctx);
      const server = await FakeServer.start(ctx, { demo: true });
      const { app } = await startSignedIn(ctx, server, { seed: { email: DEMO_EMAIL } });
      await reportIconColours(app);
      mkdirSync(out, { recursive: true });
      return new LookRun(ctx, server, app, out, compositor);
    } catch (e) {
      await ctx.cleanup();
      throw e;
    }
  }

  /** Ends the compositing manager, or starts one again: the desktop with and without one. */
  async setCompositor(on: boolean): Promise<void> {
    if (on && !this.compositor) this.compositor = await startCompositor(this.ctx);
    if (!on && this.compositor) {
      await this.compositor.stop();
      this.compositor = null;
    }
  }

  /** A hub call made from the main window, as the settings make it. */
  hub<T = unknown>(method: string, args: unknown[] = []): Promise<T> {
    return hubResult<T>(this.app, 'main', method, args);
  }

  /** Sets the language and the theme, then waits until every window in `labels` shows them. */
  async setLook(look: Look, labels: readonly WindowLabel[]): Promise<void> {
    await this.hub('setLocale', [look.locale]);
    await this.hub('setAppearance', [{ theme: look.theme }]);
    for (const label of labels) {
      await waitFor(`${label} in ${lookName(look)}`, async () => {
        const ok = await this.app.inPage<boolean>(
          label,
          `const root = document.documentElement;
           await document.fonts.ready;
           return root.lang === arguments[0] && root.dataset.theme === arguments[1] &&
             document.getAnimations().every((a) => a.playState !== 'running');`,
          [look.locale, look.theme],
        );
        return ok ? true : undefined;
      });
    }
    await sleep(400); // the engine and the compositing manager paint
  }

  /**
   * Shoots the window of `label` into `<out>/<name>.png` and the whole screen beside it into
   * `<out>/<name>-screen.png`; answers the window's picture. A widget window is cut from the
   * screen, so its picture shows its shape, its opacity and the desktop through it.
   */
  async shoot(label: WindowLabel, name: string): Promise<string> {
    const file = join(this.out, `${name}.png`);
    const xid = await windowOf(label, this.app.pid);
    if ((LABELS as readonly string[]).includes(label)) {
      execFileSync('import', ['-window', String(xid), file]);
    } else {
      const { x, y, width, height } = await windowInfo(xid);
      execFileSync('import', ['-window', 'root', '-crop', `${width}x${height}+${x}+${y}`, '+repage', file]);
    }
    shootScreen(join(this.out, `${name}-screen.png`));
    return file;
  }

  async stop(): Promise<void> {
    await this.ctx.cleanup();
  }
}

/** A compositing manager for the run, ended with it. */
export async function startCompositor(ctx: ScenarioContext): Promise<Compositor> {
  const compositor = await Compositor.start();
  ctx.own(compositor);
  return compositor;
}

/**
 * The X screen as the user sees it: the root window's image holds every window as the X server
 * puts it on screen, above and below one another, where a window's own image holds only itself.
 */
export function shootScreen(file: string): void {
  execFileSync('import', ['-window', 'root', file]);
}

/** Tells which icons the pages draw without colour, and fails the run for them. */
export async function reportIconColours(app: DrivenApp): Promise<void> {
  try {
    await checkIconColours(app, 'main');
  } catch (e) {
    console.error(e instanceof Error ? e.message : String(e));
    process.exitCode = 1;
  }
}

/**
 * Puts the pictures side by side into `out`, `columns` to a row, each captioned (ImageMagick
 * montage), on a neutral grey so transparent corners and both themes read.
 */
export function montage(files: readonly { file: string; caption: string }[], out: string, columns: number): string {
  const args = ['-font', 'DejaVu-Sans', '-background', '#8a8f99', '-fill', 'white', '-pointsize', '14', '-geometry', '+12+12', '-tile', `${columns}x`];
  for (const { file, caption } of files) args.push('-label', caption, file);
  execFileSync('montage', [...args, out]);
  return out;
}

/** Runs a look script: its pictures, then the run stopped whatever happened. */
export function runLook(name: string, body: (run: LookRun) => Promise<void>): void {
  const out = resolve(process.argv[2] ?? 'tests/e2e/results');
  LookRun.start(name, out)
    .then(async (run) => {
      try {
        await body(run);
      } finally {
        await run.stop();
      }
    })
    .catch((e: unknown) => {
      console.error(e);
      process.exitCode = 1;
    });
}
