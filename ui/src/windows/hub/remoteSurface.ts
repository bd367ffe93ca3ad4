// What other windows may call on the hub: the remote methods and nothing else, each with its
// argument list checked before the hub sees it. The checks follow the data rules and refuse only
// what could do harm; preferences are judged by the hub itself, which drops unknown entries and
// puts defaults in place of invalid values. A call that fails the check answers "error" and
// changes nothing.
import { AckAction, captureTextMax, FocusOutcome, Locale, NowActionRequest, ulidFormat } from '../../shared/contract';
import { z } from '../../shared/contract/zod';
import { remoteMethodNames, viewNames, type HubMethods } from '../../shared/hub';
import { remoteMethods, type RemoteMethods } from '../../shared/rpc';

/** Safe as a header value and long enough to be unguessable: a UUID or the like. */
const IDEMPOTENCY_KEY = /^[A-Za-z0-9_-]{8,128}$/;

/** The capture rule of the server: 1 to 10,000 characters once trimmed; the text goes on as typed. */
const captureText = z.string().check(
  z.refine((text: string) => {
    const length = text.trim().length;
    return length >= 1 && length <= captureTextMax;
  }),
);

/** Any object; the hub reads only what it knows of it. */
const fieldsObject = z.record(z.string(), z.unknown());

const mainRequest = z.object({
  view: z.enum(viewNames),
  ask: z.optional(z.string()),
  plan: z.optional(z.boolean()),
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
    z.nullable(z.object({ taskId: ulidFormat, title: z.string() })),
  ]),
  setLocale: z.tuple([z.enum(Locale)]),
  setAppearance: z.tuple([fieldsObject]),
  setWidgets: z.tuple([fieldsObject]),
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
