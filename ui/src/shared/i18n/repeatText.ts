// A task's repeat rule in words. Both languages share the rule's reading; the wording differs.

export type RecurrenceDay = { day: number; nth?: number | null };

export type RecurrenceSpec = {
  freq: 'DAILY' | 'WEEKLY' | 'MONTHLY';
  interval: number;
  byDay: readonly RecurrenceDay[];
  byMonthDay: readonly number[];
  until?: string | null;
  count?: number | null;
  start: { date: string; time: string; timeZone: string };
};

const shortWeekdaysEn = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

/** Weekday (0 = Sunday) and day of month of a YYYY-MM-DD date, read as a calendar date. */
function calendarDate(date: string): { weekday: number; day: number } {
  const [year = 1970, month = 1, day = 1] = date.split('-').map(Number);
  return { weekday: new Date(Date.UTC(year, month - 1, day)).getUTCDay(), day };
}

function weekdaysOf(rule: RecurrenceSpec): number[] {
  return rule.byDay.length > 0 ? rule.byDay.map((d) => d.day) : [calendarDate(rule.start.date).weekday];
}

function joinEn(items: readonly string[]): string {
  if (items.length <= 1) return items.join('');
  return `${items.slice(0, -1).join(', ')} and ${items[items.length - 1]}`;
}

function ordinalEn(n: number): string {
  const tens = n % 100;
  if (tens >= 11 && tens <= 13) return `${n}th`;
  return `${n}${({ 1: 'st', 2: 'nd', 3: 'rd' } as Record<number, string>)[n % 10] ?? 'th'}`;
}

export function repeatTextEn(rule: RecurrenceSpec): string {
  const n = rule.interval;
  const time = rule.start.time;
  const dayName = (d: number) => shortWeekdaysEn[d] ?? '';
  if (rule.freq === 'DAILY') return n === 1 ? `every day ${time}` : `every ${n} days ${time}`;
  if (rule.freq === 'WEEKLY') {
    const days = joinEn(weekdaysOf(rule).map(dayName));
    return n === 1 ? `every ${days} ${time}` : `every ${n} weeks on ${days} ${time}`;
  }
  const head = n === 1 ? 'every month' : `every ${n} months`;
  if (rule.byMonthDay.length > 0) return `${head} on the ${joinEn(rule.byMonthDay.map(ordinalEn))} ${time}`;
  const first = rule.byDay[0];
  if (first) {
    const which = first.nth === -1 ? 'last ' : typeof first.nth === 'number' ? `${ordinalEn(first.nth)} ` : '';
    return `${head} on the ${which}${dayName(first.day)} ${time}`;
  }
  return `${head} on the ${ordinalEn(calendarDate(rule.start.date).day)} ${time}`;
}

function joinHe(items: readonly string[]): string {
  if (items.length <= 1) return items.join('');
  return `${items.slice(0, -1).join(', ')} ו${items[items.length - 1]}`;
}

/** Hebrew wording; the day names come from the Hebrew dictionary's weekday list. */
export function repeatTextHe(rule: RecurrenceSpec, weekdays: readonly string[]): string {
  const n = rule.interval;
  const time = rule.start.time;
  const dayName = (d: number) => weekdays[d] ?? '';
  if (rule.freq === 'DAILY') return n === 1 ? `כל יום ${time}` : `כל ${n} ימים ${time}`;
  if (rule.freq === 'WEEKLY') {
    const days = joinHe(weekdaysOf(rule).map(dayName));
    if (n === 1) return `כל ${days} ${time}`;
    return n === 2 ? `כל שבועיים ב${days} ${time}` : `כל ${n} שבועות ב${days} ${time}`;
  }
  const head = n === 1 ? 'כל חודש' : `כל ${n} חודשים`;
  if (rule.byMonthDay.length > 0) return `${head} ב-${rule.byMonthDay.join(', ')} ${time}`;
  const first = rule.byDay[0];
  if (first) {
    const which = first.nth === -1 ? ' האחרון' : typeof first.nth === 'number' ? ` ה-${first.nth}` : '';
    return `${head} ביום ${dayName(first.day)}${which} ${time}`;
  }
  return `${head} ב-${calendarDate(rule.start.date).day} ${time}`;
}
