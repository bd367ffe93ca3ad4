// The live channel's messages: an envelope {type, payload, at} of one of eight event types.
// Anything else is dropped without a trace.
import { Reminder, NowNext } from './records';
import { dateTimeFormat, integerFrom, ulidFormat as ulid } from './scalars';
import * as V from './vocabularies';
import { lazyRecord, z } from './zod';

export const LiveEnvelope = lazyRecord(() => z.object({ type: z.string(), payload: z.unknown(), at: dateTimeFormat }));

export const livePayloads = {
  'now_next.updated': NowNext,
  'reminder.fired': lazyRecord(() => z.object({ reminder: Reminder, actions: z.array(z.enum(V.AckAction)) })),
  'reminder.escalated': lazyRecord(() =>
    z.object({
      reminderId: ulid,
      step: integerFrom(1),
      level: z.enum(V.Level),
      reminder: Reminder,
    }),
  ),
  'reminder.resolved': lazyRecord(() =>
    z.object({
      reminderId: ulid,
      action: z.enum(V.ResolvedAction),
      channel: z.nullable(z.string()),
    }),
  ),
  'focus.tick': lazyRecord(() => z.object({ sessionId: ulid, remainingSec: integerFrom(0) })),
  'focus.ended': lazyRecord(() => z.object({ sessionId: ulid, taskId: z.nullable(ulid), title: z.nullable(z.string()) })),
  'entity.changed': lazyRecord(() => z.object({ type: z.string(), id: z.string(), op: z.enum(V.EntityOp) })),
  'system.notice': lazyRecord(() => z.object({ level: z.enum(V.NoticeLevel), message: z.string() })),
} as const;

export type LiveEventType = keyof typeof livePayloads;
export const liveEventTypes = Object.keys(livePayloads) as LiveEventType[];

export type LivePayload<T extends LiveEventType> = z.output<(typeof livePayloads)[T]>;
export type LiveEvent = { [T in LiveEventType]: { type: T; payload: LivePayload<T>; at: string } }[LiveEventType];

// A Map, so that inherited names such as "toString" or "__proto__" never match a type.
const payloadByType: ReadonlyMap<string, z.ZodMiniType> = new Map(Object.entries(livePayloads));

/** One websocket text in, a typed live event out, or null when the text is to be dropped. */
export function parseLiveMessage(text: string): LiveEvent | null {
  let json: unknown;
  try {
    json = JSON.parse(text);
  } catch {
    return null;
  }
  const envelope = LiveEnvelope.safeParse(json);
  if (!envelope.success) return null;
  const schema = payloadByType.get(envelope.data.type);
  if (!schema) return null;
  const payload = schema.safeParse(envelope.data.payload);
  if (!payload.success) return null;
  return { type: envelope.data.type, payload: payload.data, at: envelope.data.at } as LiveEvent;
}
