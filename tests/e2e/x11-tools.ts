// The two X helpers xdotool cannot stand in for, compiled once per run from x11/*.c.
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { scratch } from './profile';

const exec = promisify(execFile);
const SOURCES = join(__dirname, 'x11');
const built = new Map<string, Promise<string>>();

function tool(name: string): Promise<string> {
  let binary = built.get(name);
  if (!binary) {
    const out = join(scratch(), name);
    binary = exec('cc', ['-O1', '-o', out, join(SOURCES, `${name}.c`), '-lX11']).then(() => out);
    built.set(name, binary);
  }
  return binary;
}

/** Sends a close request (WM_DELETE_WINDOW) to the window. */
export async function requestClose(xid: number): Promise<void> {
  await exec(await tool('close-request'), [String(xid)], { timeout: 10_000 });
}

export function holdHotkeyProgram(): Promise<string> {
  return tool('hold-hotkey');
}
