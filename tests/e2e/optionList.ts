// A page's drop-down list as the screen shows it. A <select>'s items are drawn in a popup window
// of the shell's, titled with the program's name, and the page's image holds none of it; the side
// the items' texts keep to tells which way the list reads, and its lines of text whether every
// item shows whole.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { windowOf, type DrivenApp, type WindowLabel } from './app';
import { programName } from './processes';
import { waitFor } from './wait';
import { findWindows, pressKeys, windowInfo, type WindowInfo } from './x11';

const exec = promisify(execFile);

/**
 * The mapped list window of the app, if one is open. A menu holds the pointer and keyboard with
 * a window of its own too, one that only takes input, off the screen.
 */
async function shownList(app: DrivenApp): Promise<{ xid: number; at: WindowInfo } | undefined> {
  for (const xid of await findWindows(programName(app.pid), app.pid)) {
    const at = await windowInfo(xid);
    if (at.mapped && !at.inputOnly) return { xid, at };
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
  await waitForListClosed(app);
}

export async function waitForListClosed(app: DrivenApp): Promise<void> {
  await waitFor('the list closed', async () => ((await shownList(app)) ? undefined : true));
}

/** Types `letters` into the open list in one quick run, as a user spelling an item's start. */
export async function typeInList(letters: string): Promise<void> {
  await exec('xdotool', ['type', '--delay', '40', letters]);
}

/** How far the items' texts stay from the list's left and right edges, in pixels. */
export type TextMargins = { left: number; right: number };

/** What a list's frame may take at each edge of its image. */
const frame = 3;

const mostCommon = (values: Uint8Array) => {
  const counts = new Map<number, number>();
  for (const v of values) counts.set(v, (counts.get(v) ?? 0) + 1);
  return [...counts].reduce((best, entry) => (entry[1] > best[1] ? entry : best))[0];
};

/**
 * The margins of the texts in a list's grey image: ink is what differs from the list's own
 * background, in rows of that background (a highlighted item has another), inside the frame.
 */
export function textMargins(grey: Uint8Array, width: number, height: number): TextMargins | undefined {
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

/** A line of text in a list's image: its first and last rows of ink. */
export type TextLine = { top: number; bottom: number };

/**
 * The lines of text in a list's grey image, top to bottom. A row holds ink where a pixel inside
 * the frame differs from that row's own background (a highlighted item has another); a run of
 * such rows is a line, its marks above or below a gap of a row or two included. A run of one row
 * is a rule, such as the dotted outline of a focused item, not text.
 */
export function textLines(grey: Uint8Array, width: number, height: number): TextLine[] {
  const lines: TextLine[] = [];
  for (let y = frame; y < height - frame; y++) {
    const row = grey.subarray(y * width + frame, (y + 1) * width - frame);
    const background = mostCommon(row);
    if (!row.some((v) => Math.abs(v - background) > 80)) continue;
    const last = lines.at(-1);
    if (last && y - last.bottom <= 3) last.bottom = y;
    else lines.push({ top: y, bottom: y });
  }
  return lines.filter((line) => line.bottom > line.top);
}

/** What of a list's items the lines show cut, if anything: one missing, or the last cut by the lower edge. */
export function cutLines(lines: readonly TextLine[], height: number, items: number): string | undefined {
  if (lines.length !== items) return `${lines.length} lines of text for ${items} items`;
  const below = height - frame - 1 - lines.at(-1)!.bottom;
  return below < 2 ? `the last line of text ends ${below} px above the list's lower edge` : undefined;
}

/** The grey image of the screen at `at`. */
async function screenImage(at: WindowInfo): Promise<Uint8Array | undefined> {
  const { stdout } = await exec(
    'import',
    ['-window', 'root', '-crop', `${at.width}x${at.height}+${at.x}+${at.y}`, '+repage', '-depth', '8', 'gray:-'],
    { encoding: 'buffer', maxBuffer: 16 << 20 },
  );
  return stdout.length === at.width * at.height ? stdout : undefined;
}

/** The text margins of the list on screen at `at`, once its items are drawn. */
export async function listTextMargins(at: WindowInfo): Promise<TextMargins> {
  return waitFor('the list drawn', async () => {
    const grey = await screenImage(at);
    return grey && textMargins(grey, at.width, at.height);
  });
}

/** The lines of text of the list on screen at `at`, once two looks agree. */
export async function listTextLines(at: WindowInfo): Promise<TextLine[]> {
  let before = '';
  return waitFor('the list drawn and still', async () => {
    const grey = await screenImage(at);
    const lines = grey ? textLines(grey, at.width, at.height) : [];
    const now = JSON.stringify(lines);
    const still = lines.length > 0 && now === before;
    before = now;
    return still ? lines : undefined;
  });
}

/** Which side a list's texts keep to: clearly nearer one edge, or neither. */
export function textSide(margins: TextMargins): 'left' | 'right' | 'neither' {
  if (margins.right * 2 < margins.left) return 'right';
  if (margins.left * 2 < margins.right) return 'left';
  return 'neither';
}
