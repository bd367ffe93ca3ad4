// What other windows may call on the hub: the remote methods and nothing else, each with its
// argument list checked before the hub sees it. A call that fails the check answers "error" and
// changes nothing.
import { z } from 'zod';
import {
  AckAction,
  FocusOutcome,
  Locale,
  NowActionRequest,
  ulidFormat,
} from '../../shared/contract';
import { remoteMethodNames, viewNames, type HubMethods } from '../../shared/hub';
import { remoteMethods, type RemoteMethods } from '../../shared/rpc';
import { WidgetKind, WidgetLayer, WidgetSize } from '../../shared/widgets';

export const MAX_CAPTURE_LENGTH = 10000;
/** The coach's question travels on as a chat message, whose limit it shares. */
export const MAX_ASK_LENGTH = 4000;
export const MAX_TITLE_LENGTH = 300;

const nonBlank = (text: string) => text.trim() !== '';
/** Safe as a header value and long enough to be unguessable: a UUID or the like. */
const IDEMPOTENCY_KEY = /^[A-Za-z0-9_-]{8,128}$/;

const captureText = z.string().max(MAX_CAPTURE_LENGTH).refine(nonBlank);

const widgetEntry = z.strictObject({
  enabled: z.boolean().optional(),
  size: z.enum(WidgetSize).optional(),
  layer: z.enum(WidgetLayer).optional(),
});

const mainRequest = z.strictObject({
  view: z.enum(viewNames),
  ask: z.string().max(MAX_ASK_LENGTH).refine(nonBlank).optional(),
  plan: z.boolean().optional(),
});

// Appearance values are judged by the hub itself (an unknown value falls back to its default).
const appearanceFields = z.strictObject({
  theme: z.unknown().optional(),
  motion: z.unknown().optional(),
  mascot: z.unknown().optional(),
});

type RemoteName = (typeof remoteMethodNames)[number];

/** Each method's argument list; optional trailing arguments may also arrive as null (JSON). */
export const remoteArguments = {
  getState: z.tuple([]),
  nowAction: z.tuple([NowActionRequest]),
  endFocus: z.tuple([ulidFormat, z.enum(FocusOutcome)]),
  ack: z.tuple([ulidFormat, z.enum(AckAction)]),
  capture: z.tuple([
    captureText,
    z
      .string()
      .regex(IDEMPOTENCY_KEY)
      .nullish()
      .transform((key) => key ?? undefined),
  ]),
  openMain: z.tuple([mainRequest]),
  setBreakdownRequest: z.tuple([
    z.strictObject({ taskId: ulidFormat, title: z.string().min(1).max(MAX_TITLE_LENGTH) }).nullable(),
  ]),
  setLocale: z.tuple([z.enum(Locale)]),
  setAppearance: z.tuple([appearanceFields]),
  setWidgets: z.tuple([z.strictObject(Object.fromEntries(WidgetKind.map((kind) => [kind, widgetEntry.optional()])))]),
  setOpacity: z.tuple([z.number()]),
  paired: z.tuple([]),
  unpair: z.tuple([]),
} as const satisfies Record<RemoteName, z.ZodType<unknown[]>>;

/** The hub's remote methods behind their argument checks; no other name can be reached. */
export function remoteSurface(hub: HubMethods): RemoteMethods {
  const surface = Object.create(null) as Record<RemoteName, (...args: unknown[]) => unknown>;
  for (const name of remoteMethodNames) {
    const method = hub[name] as (...args: unknown[]) => unknown;
    surface[name] = (...args: unknown[]) => {
      const checked = remoteArguments[name].safeParse(args);
      if (!checked.success) throw new Error(`bad arguments for ${name}`);
      return method.apply(hub, checked.data);
    };
  }
  return remoteMethods(surface, remoteMethodNames);
}
