// Times of day, durations and the small derived texts of the now/next display.
import { focusPresets } from '../contract/vocabularies';
import { dictionary } from '../i18n/dictionary';

/** What the counter and next line read of a now/next item. */
export type TimedItem = { title: string; startsAt: string | null; leaveAt: string | null };

/** What the counter reads of a now/next snapshot. */
export type CounterSnapshot = {
  now: TimedItem | null;
  next: TimedItem | null;
  focus: { plannedEndAt: string } | null;
};

export type NowCounter = { kind: 'focus' | 'leave' | 'elapsed'; text: string };
export type FocusLengthOption = { minutes: number; estimate: boolean };

/** A leave time counts down only within this window. */
export const leaveWindowMs = 30 * 60 * 1000;
/** The longest focus the server accepts, and so the largest estimate offered as a length. */
export const maxFocusMinutes = 240;

/**
 * Hours and minutes of a time, 24-hour, two digits each ("09:05", midnight "00:00"), in the
 * given IANA zone or the system's. A text without offset is read as local time.
 */
export function formatTime(time: string, zone?: string): string {
  const date = new Date(time);
  if (Number.isNaN(date.getTime())) throw new RangeError('Invalid time value');
  // The system zone is read through the date itself, so a change of zone is followed at once;
  // views format many times on every clock tick, and a new formatter each time is costly.
  if (zone === undefined) return `${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
  return zoneFormatter(zone).format(date);
}

const twoDigits = (n: number) => String(n).padStart(2, '0');

const zoneFormatters = new Map<string, Intl.DateTimeFormat>();

function zoneFormatter(zone: string): Intl.DateTimeFormat {
  let format = zoneFormatters.get(zone);
  if (!format) {
    // h23, not hour12 false: some engines write midnight as 24:00 under the latter.
    format = new Intl.DateTimeFormat('en-GB', { hour: '2-digit', minute: '2-digit', hourCycle: 'h23', timeZone: zone });
    zoneFormatters.set(zone, format);
  }
  return format;
}

/** 1:05:09 with hours, else 0:59 / 12:00; negative durations show as zero. */
export function formatDuration(seconds: number): string {
  const s = Math.max(0, Math.floor(seconds));
  const h = Math.floor(s / 3600);
  const m = Math.floor((s % 3600) / 60);
  const ss = String(s % 60).padStart(2, '0');
  return h > 0 ? `${h}:${String(m).padStart(2, '0')}:${ss}` : `${m}:${ss}`;
}

/** A running focus beats a near leave time, which beats the elapsed time of the current item. */
export function nowCounter(snapshot: CounterSnapshot, now: Date): NowCounter | null {
  const t = now.getTime();
  if (snapshot.focus) {
    return { kind: 'focus', text: formatDuration((Date.parse(snapshot.focus.plannedEndAt) - t) / 1000) };
  }
  for (const item of [snapshot.now, snapshot.next]) {
    if (!item?.leaveAt) continue;
    const d = Date.parse(item.leaveAt) - t;
    if (d > 0 && d <= leaveWindowMs) return { kind: 'leave', text: dictionary.leaveIn(Math.ceil(d / 60000)) };
  }
  const current = snapshot.now;
  if (current?.startsAt && Date.parse(current.startsAt) <= t) {
    return { kind: 'elapsed', text: formatDuration((t - Date.parse(current.startsAt)) / 1000) };
  }
  return null;
}

/** The presets, led by the task's own estimate when it is none of them and not too long. */
export function focusLengthOptions(estimate?: number | null): FocusLengthOption[] {
  const presets = focusPresets.map((minutes) => ({ minutes, estimate: minutes === estimate }));
  if (!estimate || estimate > maxFocusMinutes || presets.some((p) => p.estimate)) return presets;
  return [{ minutes: estimate, estimate: true }, ...presets];
}

/** The next item's line apart: "Next:", the title, and "09:00 · Leave at 08:40" (empty without times). */
export type NextLineParts = { label: string; title: string; when: string };

export function nextLineParts(item: TimedItem | null | undefined, zone?: string): NextLineParts | null {
  if (!item) return null;
  const when: string[] = [];
  if (item.startsAt) when.push(formatTime(item.startsAt, zone));
  if (item.leaveAt && item.leaveAt !== item.startsAt) when.push(`· ${dictionary.leaveAt(formatTime(item.leaveAt, zone))}`);
  return { label: dictionary.next, title: item.title, when: when.join(' ') };
}
