// The X helpers xdotool cannot stand in for, compiled once per run from x11/*.c.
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
    binary = exec('cc', ['-O1', '-o', out, join(SOURCES, `${name}.c`), '-lX11', '-lXext']).then(() => out);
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

/** Whether a compositing manager has taken the default screen. */
export async function compositorRunning(): Promise<boolean> {
  const { stdout } = await exec(await tool('compositor-owner'), [], { timeout: 10_000 });
  return stdout.trim() === '1';
}

export type ShapeRect = { x: number; y: number; width: number; height: number };

/** The window's bounding shape: the rectangles that make it up. */
export async function windowShape(xid: number): Promise<ShapeRect[]> {
  const { stdout } = await exec(await tool('window-shape'), [String(xid)], { timeout: 10_000 });
  return stdout
    .split('\n')
    .filter(Boolean)
    .map((line) => {
      const [x = 0, y = 0, width = 0, height = 0] = line.split(' ').map(Number);
      return { x, y, width, height };
    });
}

/** Whether the pixel at (x, y) of the window lies within its shape. */
export function inShape(shape: readonly ShapeRect[], x: number, y: number): boolean {
  return shape.some((r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
}
