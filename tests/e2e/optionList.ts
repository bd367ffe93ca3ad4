// A page's drop-down list as the screen shows it. The engine draws a <select>'s items in a popup
// window of its own, titled with the program's name, and the page's image holds none of it; the
// side the items' texts keep to tells which way the list reads.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { windowOf, type DrivenApp, type WindowLabel } from './app';
import { programName } from './processes';
import { waitFor } from './wait';
import { findWindows, pressKeys, windowInfo, type WindowInfo } from './x11';

const exec = promisify(execFile);

/** The mapped list window of the app, if one is open. */
async function shownList(app: DrivenApp): Promise<{ xid: number; at: WindowInfo } | undefined> {
  for (const xid of await findWindows(programName(app.pid), app.pid)) {
    const at = await windowInfo(xid);
    if (at.mapped) return { xid, at };
  }
  return undefined;
}

/** Opens the list of the page's `selector` with a real click, as a user does; answers its window. */
export async function openOptionList(app: DrivenApp, label: WindowLabel, selector: string): Promise<WindowInfo> {
  const centre = await app.inPage<{ x: number; y: number }>(
    label,
    `const box = document.querySelector(arguments[0]).getBoundingClientRect();
     return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };`,
    [selector],
  );
  const window = await windowInfo(await windowOf(label, app.pid));
  await exec('xdotool', ['mousemove', String(window.x + centre.x), String(window.y + centre.y), 'click', '1']);
  return (await waitFor(`the list of ${selector}`, () => shownList(app))).at;
}

export async function closeOptionList(app: DrivenApp): Promise<void> {
  await pressKeys('Escape');
  await waitFor('the list closed', async () => ((await shownList(app)) ? undefined : true));
}

/** How far the items' texts stay from the list's left and right edges, in pixels. */
export type TextMargins = { left: number; right: number };

/**
 * The margins of the texts in a list's grey image: ink is what differs from the list's own
 * background, in rows of that background (a highlighted item has another), inside the frame.
 */
export function textMargins(grey: Uint8Array, width: number, height: number): TextMargins | undefined {
  const frame = 3;
  const mostCommon = (values: Uint8Array) => {
    const counts = new Map<number, number>();
    for (const v of values) counts.set(v, (counts.get(v) ?? 0) + 1);
    return [...counts].reduce((best, entry) => (entry[1] > best[1] ? entry : best))[0];
  };
  const background = mostCommon(grey);
  let first = width;
  let last = -1;
  for (let y = frame; y < height - frame; y++) {
    const row = grey.subarray(y * width, (y + 1) * width);
    if (mostCommon(row) !== background) continue;
    for (let x = frame; x < width - frame; x++) {
      if (Math.abs(row[x]! - background) > 80) {
        first = Math.min(first, x);
        last = Math.max(last, x);
      }
    }
  }
  return last < 0 ? undefined : { left: first, right: width - 1 - last };
}

/** The text margins of the list on screen at `at`, once its items are drawn. */
export async function listTextMargins(at: WindowInfo): Promise<TextMargins> {
  return waitFor('the list drawn', async () => {
    const { stdout } = await exec(
      'import',
      ['-window', 'root', '-crop', `${at.width}x${at.height}+${at.x}+${at.y}`, '+repage', '-depth', '8', 'gray:-'],
      { encoding: 'buffer', maxBuffer: 16 << 20 },
    );
    return stdout.length === at.width * at.height ? textMargins(stdout, at.width, at.height) : undefined;
  });
}

/** Which side a list's texts keep to: clearly nearer one edge, or neither. */
export function textSide(margins: TextMargins): 'left' | 'right' | 'neither' {
  if (margins.right * 2 < margins.left) return 'right';
  if (margins.left * 2 < margins.right) return 'left';
  return 'neither';
}
