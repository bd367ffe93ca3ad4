// A compositing manager on the test's X display, as every mainstream X desktop runs one: windows
// are drawn off screen and put on it with their see-through parts and their opacity. xcompmgr,
// from Debian, without shadows.
import { type ChildProcess, spawn } from 'node:child_process';
import { compositorRunning } from './x11-tools';
import { waitFor } from './wait';

export class Compositor {
  private stopped = false;

  private constructor(private readonly child: ChildProcess) {}

  /** Starts the compositing manager and answers once it has taken the screen. */
  static async start(): Promise<Compositor> {
    if (await compositorRunning()) throw new Error('a compositing manager already runs on this display');
    const child = spawn('xcompmgr', ['-n'], { stdio: 'ignore' });
    const compositor = new Compositor(child);
    try {
      await waitFor('the compositing manager to take the screen', async () => ((await compositorRunning()) ? true : undefined), 5000);
    } catch (e) {
      await compositor.stop();
      throw e;
    }
    return compositor;
  }

  /** Ends it and answers once the screen has no compositing manager. */
  async stop(): Promise<void> {
    if (this.stopped) return;
    this.stopped = true;
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      this.child.kill('SIGTERM');
      await exited;
    }
    await waitFor('the compositing manager to let the screen go', async () => ((await compositorRunning()) ? undefined : true), 5000);
  }
}
