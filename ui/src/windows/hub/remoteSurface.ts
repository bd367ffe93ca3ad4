// What other windows may call on the hub: the remote methods and nothing else, each with its
// argument list checked before the hub sees it. A call that fails the check answers "error" and
// changes nothing.
import {
  AckAction,
  FocusOutcome,
  Locale,
  NowActionRequest,
  ulidFormat,
} from '../../shared/contract';
import { z } from '../../shared/contract/zod';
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

const captureText = z.string().check(z.maxLength(MAX_CAPTURE_LENGTH), z.refine(nonBlank));

const widgetEntry = z.strictObject({
  enabled: z.optional(z.boolean()),
  size: z.optional(z.enum(WidgetSize)),
  layer: z.optional(z.enum(WidgetLayer)),
});

const mainRequest = z.strictObject({
  view: z.enum(viewNames),
  ask: z.optional(z.string().check(z.maxLength(MAX_ASK_LENGTH), z.refine(nonBlank))),
  plan: z.optional(z.boolean()),
});

// Appearance values are judged by the hub itself (an unknown value falls back to its default).
const appearanceFields = z.strictObject({
  theme: z.optional(z.unknown()),
  motion: z.optional(z.unknown()),
  mascot: z.optional(z.unknown()),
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
    z.pipe(
      z.nullish(z.string().check(z.regex(IDEMPOTENCY_KEY))),
      z.transform((key: string | null | undefined) => key ?? undefined),
    ),
  ]),
  openMain: z.tuple([mainRequest]),
  setBreakdownRequest: z.tuple([
    z.nullable(z.strictObject({ taskId: ulidFormat, title: z.string().check(z.minLength(1), z.maxLength(MAX_TITLE_LENGTH)) })),
  ]),
  setLocale: z.tuple([z.enum(Locale)]),
  setAppearance: z.tuple([appearanceFields]),
  setWidgets: z.tuple([z.strictObject(Object.fromEntries(WidgetKind.map((kind) => [kind, z.optional(widgetEntry)])))]),
  setOpacity: z.tuple([z.number()]),
  paired: z.tuple([]),
  unpair: z.tuple([]),
} as const satisfies Record<RemoteName, z.ZodMiniType<unknown[]>>;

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
