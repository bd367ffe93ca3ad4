// Runs scenarios one after another, each with its own tag, profile and app processes, prints a
// line per scenario and the closing count, and ends every process a scenario left behind.
import { randomUUID } from 'node:crypto';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { DrivenApp, PlainApp } from './app';
import { endTagged } from './processes';
import { makeProfile, type Profile, scratch } from './profile';

export type Binaries = { automation: string; release: string };

export class ScenarioContext {
  readonly tag = randomUUID();
  private readonly running: Array<{ stop(): Promise<void> }> = [];
  private runs = 0;

  constructor(
    readonly binaries: Binaries,
    readonly name: string,
  ) {}

  profile(): Profile {
    return makeProfile(this.name.replace(/[^a-z0-9]+/gi, '-').slice(0, 40));
  }

  /** The automation build under WebDriver (or a copy of it), with a fresh profile unless one is given. */
  async driven(profile: Profile = this.profile(), binary = this.binaries.automation): Promise<DrivenApp> {
    const runDir = join(scratch(), `run-${this.tag.slice(0, 8)}-${this.runs++}`);
    mkdirSync(runDir, { recursive: true });
    const app = await DrivenApp.start(binary, profile, this.tag, runDir);
    this.running.push(app);
    return app;
  }

  /** The release build as a plain child process. */
  plain(profile: Profile = this.profile()): PlainApp {
    const app = PlainApp.start(this.binaries.release, profile, this.tag);
    this.running.push(app);
    return app;
  }

  /** Something else the scenario started that must end with it. */
  own(thing: { stop(): Promise<void> }): void {
    this.running.push(thing);
  }

  async cleanup(): Promise<void> {
    for (const thing of this.running.reverse()) await thing.stop().catch(() => undefined);
    await endTagged(this.tag);
  }
}

export type Scenario = { name: string; timeoutMs?: number; run(ctx: ScenarioContext): Promise<void> };

function timeout(ms: number): Promise<never> {
  return new Promise((_, reject) => setTimeout(() => reject(new Error(`did not finish within ${ms / 1000} s`)), ms).unref());
}

export async function runScenarios(scenarios: Scenario[], binaries: Binaries): Promise<boolean> {
  let passed = 0;
  let failed = 0;
  for (const scenario of scenarios) {
    const ctx = new ScenarioContext(binaries, scenario.name);
    const started = Date.now();
    let error: unknown;
    try {
      await Promise.race([scenario.run(ctx), timeout(scenario.timeoutMs ?? 30_000)]);
    } catch (e) {
      error = e;
    }
    await ctx.cleanup();
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    if (error === undefined) {
      passed++;
      console.log(`PASS ${scenario.name} (${seconds} s)`);
    } else {
      failed++;
      console.log(`FAIL ${scenario.name} (${seconds} s): ${error instanceof Error ? error.message : String(error)}`);
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0;
}
