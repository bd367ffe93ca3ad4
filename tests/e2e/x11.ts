// The X server seen from outside the app: windows by title, their geometry and map state, the
// pointer and the keyboard, through xdotool and xwininfo.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const exec = promisify(execFile);

/** Where a window is, whether it is mapped, and whether it only takes input (it draws nothing). */
export type WindowInfo = { x: number; y: number; width: number; height: number; mapped: boolean; inputOnly: boolean };
export type ScreenSize = { width: number; height: number };

async function run(program: string, args: string[]): Promise<string> {
  const { stdout } = await exec(program, args, { encoding: 'utf8', timeout: 10_000 });
  return stdout;
}

const escapeRegex = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** The window's title as the app set it (the UTF-8 name, else the plain one), unescaped. */
async function titleOf(xid: number): Promise<string | undefined> {
  const text = await run('xprop', ['-id', String(xid), '_NET_WM_NAME', 'WM_NAME']).catch(() => '');
  const quoted = /^_NET_WM_NAME\([^)]*\) = "(.*)"$/m.exec(text)?.[1] ?? /^WM_NAME\([^)]*\) = "(.*)"$/m.exec(text)?.[1];
  return quoted?.replace(/\\(.)/g, '$1');
}

/** A tray icon's window: embedded in the tray host, titled with the program's name. */
async function isTrayIcon(xid: number): Promise<boolean> {
  // Without any embedded window on the display the atom itself is missing ("no such atom").
  return !/not found|no such atom/.test(await run('xprop', ['-id', String(xid), '_XEMBED_INFO']).catch(() => 'not found'));
}

/**
 * X windows whose title is exactly `title`, optionally only those of process `pid`, tray icons
 * left out. xdotool matches titles without regard to case, so the exact title is checked too.
 */
export async function findWindows(title: string, pid?: number): Promise<number[]> {
  const args = ['search', '--all'];
  if (pid !== undefined) args.push('--pid', String(pid));
  args.push('--name', `^${escapeRegex(title)}$`);
  let found: number[];
  try {
    found = (await run('xdotool', args)).split('\n').filter(Boolean).map(Number);
  } catch {
    return []; // xdotool exits 1 when nothing matches
  }
  const windows: number[] = [];
  for (const xid of found) if ((await titleOf(xid)) === title && !(await isTrayIcon(xid))) windows.push(xid);
  return windows;
}

function field(text: string, name: string): number {
  const match = new RegExp(`^\\s*${name}:\\s*(-?\\d+)`, 'm').exec(text);
  if (!match?.[1]) throw new Error(`xwininfo gave no ${name}`);
  return Number(match[1]);
}

export async function windowInfo(xid: number): Promise<WindowInfo> {
  const text = await run('xwininfo', ['-id', String(xid)]);
  return {
    x: field(text, 'Absolute upper-left X'),
    y: field(text, 'Absolute upper-left Y'),
    width: field(text, 'Width'),
    height: field(text, 'Height'),
    mapped: /Map State:\s*IsViewable/.test(text),
    inputOnly: /Class:\s*InputOnly/.test(text),
  };
}

export async function screenSize(): Promise<ScreenSize> {
  const text = await run('xwininfo', ['-root']);
  return { width: field(text, 'Width'), height: field(text, 'Height') };
}

export async function movePointer(x: number, y: number): Promise<void> {
  await run('xdotool', ['mousemove', String(x), String(y)]);
}

export async function pressKeys(combo: string): Promise<void> {
  await run('xdotool', ['key', '--clearmodifiers', combo]);
}

export async function moveWindow(xid: number, x: number, y: number): Promise<void> {
  await run('xdotool', ['windowmove', '--sync', String(xid), String(x), String(y)]);
}

/**
 * Where a popup of the given size lands when centred on a monitor: the integer halves of the
 * differences, cut toward zero (Math.trunc, as signed 32-bit division does).
 */
export function centredOn(monitor: { x: number; y: number } & ScreenSize, window: ScreenSize): { x: number; y: number } {
  return {
    x: monitor.x + Math.trunc((monitor.width - window.width) / 2),
    y: monitor.y + Math.trunc((monitor.height - window.height) / 2),
  };
}

export type WindowHints = {
  states: string[];
  minSize: [number, number] | undefined;
  maxSize: [number, number] | undefined;
  /** Motif hints: the functions field (undefined when not given) and whether decorations are off. */
  functions: number | undefined;
  undecorated: boolean;
};

/** Motif function bits as GTK sets them. */
export const MOTIF = { resize: 0x2, move: 0x4, minimize: 0x8, maximize: 0x10, close: 0x20 } as const;

/** What the app asked of a window manager for this window, read from its X properties. */
export async function windowHints(xid: number): Promise<WindowHints> {
  const text = await run('xprop', ['-id', String(xid), '_NET_WM_STATE', '_MOTIF_WM_HINTS', 'WM_NORMAL_HINTS']);
  const size = (name: string): [number, number] | undefined => {
    const m = new RegExp(`program specified ${name} size: (\\d+) by (\\d+)`).exec(text);
    return m?.[1] && m[2] ? [Number(m[1]), Number(m[2])] : undefined;
  };
  const motif = /_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = (.*)/.exec(text)?.[1]?.split(',').map((v) => Number(v.trim()));
  const [flags = 0, functions = 0, decorations = 0] = motif ?? [];
  return {
    states: /_NET_WM_STATE\(ATOM\) = (.*)/.exec(text)?.[1]?.split(',').map((s) => s.trim()) ?? [],
    minSize: size('minimum'),
    maxSize: size('maximum'),
    functions: flags & 0x1 ? functions : undefined,
    undecorated: (flags & 0x2) !== 0 && decorations === 0,
  };
}
