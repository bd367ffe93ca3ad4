// The X screen as the user sees it, as pixels to compare: the root window's image holds every
// window as the X server (or the compositing manager) put it on screen, shapes, see-through
// parts and window opacity included.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { sleep } from './wait';

const exec = promisify(execFile);

export type Region = { x: number; y: number; width: number; height: number };

/** 8-bit RGB, rows top to bottom. */
export type Pixels = { width: number; height: number; rgb: Buffer };

/** The whole screen now. */
export async function grabScreen(): Promise<Pixels> {
  const size = await exec('xwininfo', ['-root'], { encoding: 'utf8', timeout: 10_000 });
  const field = (name: string) => Number(new RegExp(`${name}:\\s*(\\d+)`).exec(size.stdout)?.[1]);
  const width = field('Width');
  const height = field('Height');
  const { stdout } = await exec('import', ['-window', 'root', '-depth', '8', 'rgb:-'], {
    encoding: 'buffer',
    maxBuffer: width * height * 3 + 1024,
    timeout: 20_000,
  });
  if (stdout.length !== width * height * 3) throw new Error(`the screen image has ${stdout.length} bytes, not ${width * height * 3}`);
  return { width, height, rgb: stdout };
}

/**
 * The screen once it has stopped changing: two grabs in a row alike. Pages, the engine and the
 * compositing manager each draw on their own time, so "drawn" is when nothing moves any more.
 */
export async function settledScreen(timeoutMs = 10_000): Promise<Pixels> {
  const deadline = Date.now() + timeoutMs;
  let last = await grabScreen();
  for (;;) {
    await sleep(150);
    const next = await grabScreen();
    if (next.rgb.equals(last.rgb)) return next;
    if (Date.now() > deadline) throw new Error(`the screen still changed after ${timeoutMs / 1000} s`);
    last = next;
  }
}

export function crop(image: Pixels, region: Region): Pixels {
  const rgb = Buffer.alloc(region.width * region.height * 3);
  for (let y = 0; y < region.height; y++) {
    const from = ((region.y + y) * image.width + region.x) * 3;
    image.rgb.copy(rgb, y * region.width * 3, from, from + region.width * 3);
  }
  return { width: region.width, height: region.height, rgb };
}

export type Difference = { pixels: number; worst: number; box: Region | null };

/**
 * Where two images of one size differ: the pixels with a colour channel more than `tolerance`
 * apart, the largest channel difference, and the box around those pixels.
 */
export function difference(a: Pixels, b: Pixels, tolerance: number): Difference {
  if (a.width !== b.width || a.height !== b.height) throw new Error('images of different sizes');
  let pixels = 0;
  let worst = 0;
  let box: { x0: number; y0: number; x1: number; y1: number } | null = null;
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const i = (y * a.width + x) * 3;
      const d = Math.max(Math.abs(a.rgb[i]! - b.rgb[i]!), Math.abs(a.rgb[i + 1]! - b.rgb[i + 1]!), Math.abs(a.rgb[i + 2]! - b.rgb[i + 2]!));
      worst = Math.max(worst, d);
      if (d <= tolerance) continue;
      pixels++;
      box = box ? { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x), y1: Math.max(box.y1, y) } : { x0: x, y0: y, x1: x, y1: y };
    }
  }
  return { pixels, worst, box: box && { x: box.x0, y: box.y0, width: box.x1 - box.x0 + 1, height: box.y1 - box.y0 + 1 } };
}

/** Writes the image as a PNG (ImageMagick). */
export async function writePng(image: Pixels, file: string): Promise<void> {
  await new Promise<void>((resolve, reject) => {
    const child = execFile('convert', ['-size', `${image.width}x${image.height}`, '-depth', '8', 'rgb:-', file], (error) => (error ? reject(error) : resolve()));
    child.stdin!.end(image.rgb);
  });
}
