// Finding and ending the processes a scenario started. Every process of a scenario carries the
// scenario's tag in its environment, which survives re-parenting (web processes, a wrapper
// killed before its child), so cleanup reaches all of them and nothing else.
import { readdirSync, readFileSync } from 'node:fs';

export const TAG_VARIABLE = 'VELMORA_E2E_TAG';

function readEnviron(pid: number): string[] {
  try {
    return readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0');
  } catch {
    return [];
  }
}

function allPids(): number[] {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number)
    .filter((pid) => pid !== process.pid);
}

export function taggedPids(tag: string): number[] {
  const entry = `${TAG_VARIABLE}=${tag}`;
  return allPids().filter((pid) => readEnviron(pid).includes(entry));
}

export function isAlive(pid: number): boolean {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
    // The state letter follows the command name in parentheses; a zombie has ended.
    const state = stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3);
    return state !== 'Z' && state !== 'X';
  } catch {
    return false;
  }
}

function parentOf(pid: number): number | undefined {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[1]);
  } catch {
    return undefined;
  }
}

/** The process and all its descendants that are still running. */
export function processTree(root: number): number[] {
  const parents = new Map(allPids().map((pid) => [pid, parentOf(pid)]));
  const tree = [root];
  for (let i = 0; i < tree.length; i++) {
    for (const [pid, parent] of parents) if (parent === tree[i] && !tree.includes(pid)) tree.push(pid);
  }
  return tree.filter(isAlive);
}

/** The command line's first word, without its folder. */
export function programName(pid: number): string {
  try {
    const argv0 = readFileSync(`/proc/${pid}/cmdline`, 'latin1').split('\0')[0] ?? '';
    return argv0.slice(argv0.lastIndexOf('/') + 1);
  } catch {
    return '';
  }
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

export async function endTagged(tag: string): Promise<void> {
  const signalAll = (signal: NodeJS.Signals) => {
    for (const pid of taggedPids(tag)) {
      try {
        process.kill(pid, signal);
      } catch {
        // already gone
      }
    }
  };
  signalAll('SIGTERM');
  for (let i = 0; i < 30 && taggedPids(tag).some(isAlive); i++) await sleep(100);
  signalAll('SIGKILL');
}
