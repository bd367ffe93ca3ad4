// The command grammar of the command box: a typed line becomes a focus start or stop, a day plan,
// a view to open, a question for the coach, or, when it is none of these, a capture.
import type { ViewName } from '../../shared/hub';

export type ParsedCommand =
  | { kind: 'focus'; minutes: number | null }
  | { kind: 'stopFocus' }
  | { kind: 'plan' }
  | { kind: 'open'; view: ViewName }
  | { kind: 'ask'; text: string }
  | { kind: 'capture'; text: string };

/** The names the slash form accepts for views; letters are compared in lower case. */
export const viewAliases: Readonly<Record<string, ViewName>> = {
  home: 'home',
  בית: 'home',
  today: 'today',
  היום: 'today',
  tasks: 'tasks',
  משימות: 'tasks',
  dump: 'braindump',
  braindump: 'braindump',
  פריקה: 'braindump',
  inbox: 'inbox',
  notes: 'notes',
  פתקים: 'notes',
  coach: 'coach',
  chat: 'coach',
  שיחה: 'coach',
  settings: 'settings',
  הגדרות: 'settings',
};

const MAX_MINUTES = 240;

// N: one to three ASCII digits. `\d` is ASCII-only, and the `i` flag without `u` never lets a
// non-ASCII letter stand in for an ASCII one, so "any case" here means ASCII letters only.
const N = '(\\d{1,3})';
const EN_MINUTES = '(?:minutes|minute|mins|min)';
const HE_MINUTES = "דק(?:ות|'|׳)?";
const HE_FOCUS = '(?:פוקוס|ריכוז)';

const focusRules: readonly RegExp[] = [
  // F1: [start ][a |an ][N[ -]*[minutes][ -]+]focus[ session][ [for ]N[ ][minutes]]
  new RegExp(`^(?:start )?(?:an? )?(?:${N}[ -]*${EN_MINUTES}?[ -]+)?focus(?: session)?(?: (?:for )?${N} ?${EN_MINUTES}?)?$`, 'i'),
  // F2: [להתחיל |התחל ]פוקוס|ריכוז[ של][ N[ ][דק…]]
  new RegExp(`^(?:(?:להתחיל|התחל) )?${HE_FOCUS}(?: של)?(?: ${N} ?(?:${HE_MINUTES})?)?$`),
  // F3: [להתחיל ]N[ ]דק… [של ]פוקוס|ריכוז
  new RegExp(`^(?:להתחיל )?${N} ?${HE_MINUTES} (?:של )?${HE_FOCUS}$`),
];

const stopRules: readonly RegExp[] = [
  /^(?:stop|end) (?:the )?focus(?: session)?$/i,
  new RegExp(`^(?:לעצור|לסיים|עצור) (?:את )?ה?${HE_FOCUS}$`),
];

const planRules: readonly RegExp[] = [
  /^(?:help me )?plan my day$/i,
  /^(?:עזרה ב|תעזור לי ל|לעזור לי ל)?(?:תכנן|לתכנן|תכנון) (?:את )?ה?יום$/,
];

const questionRules: readonly RegExp[] = [
  /\?$/,
  /^(?:what|how|why|when|which|should|can you|could you|i do not know|i don['’]?t know)(?![A-Za-z0-9_])/i,
  /^(?:מה|איך|למה|מתי|איזה|כדאי|אני לא יודע|אני לא יודעת)(?: |$)/,
];

/** Trims the ends and turns every inner run of whitespace into one space. */
export function normaliseCommandText(text: string): string {
  return text.trim().replace(/\s+/g, ' ');
}

/** A decimal candidate (leading zeros allowed) counts from 1 to 240; anything else is none. */
function minutesOf(candidate: string | undefined): number | null {
  if (candidate === undefined) return null;
  const value = Number(candidate);
  return Number.isInteger(value) && value >= 1 && value <= MAX_MINUTES ? value : null;
}

function slashCommand(text: string): ParsedCommand | null {
  const match = /^\/([^ ]+)(?: (.*))?$/.exec(text);
  if (!match) return null;
  const name = match[1]!.toLowerCase();
  const rest = match[2];
  switch (name) {
    case 'focus':
    case 'פוקוס':
      // Here the first digit run of any length is the candidate.
      return { kind: 'focus', minutes: minutesOf(rest?.match(/\d+/)?.[0]) };
    case 'plan':
    case 'תכנון':
      return { kind: 'plan' };
    case 'ask':
    case 'שאלה':
      return rest === undefined ? { kind: 'open', view: 'coach' } : { kind: 'ask', text: rest };
    default: {
      const view = Object.hasOwn(viewAliases, name) ? viewAliases[name] : undefined;
      return view ? { kind: 'open', view } : null;
    }
  }
}

function focusCommand(text: string): ParsedCommand | null {
  for (const rule of focusRules) {
    const match = rule.exec(text);
    if (match) return { kind: 'focus', minutes: minutesOf(match[1] ?? match[2]) };
  }
  return null;
}

const matchesAny = (rules: readonly RegExp[], text: string) => rules.some((rule) => rule.test(text));

/** Reads one line; called only with text that holds something besides whitespace. */
export function parseCommand(input: string): ParsedCommand {
  const text = normaliseCommandText(input);
  return (
    slashCommand(text) ??
    focusCommand(text) ??
    (matchesAny(stopRules, text) ? { kind: 'stopFocus' } : null) ??
    (matchesAny(planRules, text) ? { kind: 'plan' } : null) ??
    (matchesAny(questionRules, text) ? { kind: 'ask', text } : { kind: 'capture', text })
  );
}

/** The parsed line, or null when it holds nothing but whitespace. */
export function parseCommandLine(input: string): ParsedCommand | null {
  return input.trim() === '' ? null : parseCommand(input);
}
