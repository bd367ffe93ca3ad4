// Each remote method's argument list as the hub takes it, or null when it does not fit. The hub
// runs from the first moment of every start and these few shapes are plain, so they are checked
// by hand rather than with the contract's schemas; a unit test holds them to the records.
import { captureTextMax, snoozeMinutesMax } from '../../shared/contract/limits';
import { ULID_PATTERN } from '../../shared/contract/patterns';
import { AckAction, FocusOutcome, Locale, NowActionKind, SnoozePreset } from '../../shared/contract/vocabularies';
import { isViewName, type RemoteMethodName } from '../../shared/hub';
import { isOneOf, isRecord } from '../../shared/untyped';

/** What an argument becomes once checked; `refused` when it does not fit. */
const refused: unique symbol = Symbol('refused');
type Argument = (value: unknown) => unknown;

export type ArgumentCheck = (args: readonly unknown[]) => unknown[] | null;

/** Safe as a header value and long enough to be unguessable: a UUID or the like. */
const IDEMPOTENCY_KEY = /^[A-Za-z0-9_-]{8,128}$/;

type Fields = Record<string, unknown>;
type Test = (value: unknown) => boolean;

/** A plain object, as JSON makes them. */
const isFields = (value: unknown): value is Fields => {
  if (!isRecord(value)) return false;
  const prototype: unknown = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
};

const isText = (value: unknown): value is string => typeof value === 'string';

const oneOf =
  (values: readonly string[]): Test =>
  (value) =>
    isOneOf(values, value);

const isUlid: Test = (value) => isText(value) && ULID_PATTERN.test(value);

const isWholeIn =
  (min: number, max: number): Test =>
  (value) =>
    typeof value === 'number' && Number.isInteger(value) && value >= min && value <= max;

/** An absent field passes; a present one must fit. */
const absentOr =
  (test: Test): Test =>
  (value) =>
    value === undefined || test(value);

/** The value as it came, when it fits. */
const passes =
  (test: Test): Argument =>
  (value) =>
    test(value) ? value : refused;

/**
 * An object with the listed fields, each checked; other fields are dropped, or refuse the whole
 * object when it is `closed`. Absent fields stay absent.
 */
function record(fields: Record<string, Test>, closed = false): Argument {
  return (value) => {
    if (!isFields(value)) return refused;
    if (closed && Object.keys(value).some((name) => !Object.hasOwn(fields, name))) return refused;
    const taken: Fields = {};
    for (const [name, fits] of Object.entries(fields)) {
      const field = Object.hasOwn(value, name) ? value[name] : undefined;
      if (!fits(field)) return refused;
      if (field !== undefined) taken[name] = field;
    }
    return taken;
  };
}

/** The argument list: each argument checked in order; the trailing `optional` ones may be left out. */
function argumentList(items: readonly Argument[], optional = 0): ArgumentCheck {
  return (args) => {
    if (args.length > items.length || args.length < items.length - optional) return null;
    const taken: unknown[] = [];
    for (const [index, value] of args.entries()) {
      const checked = items[index]!(value);
      if (checked === refused) return null;
      taken.push(checked);
    }
    return taken;
  };
}

/** The capture rule of the server: 1 to 10,000 characters once trimmed; the text goes on as typed. */
const captureText = passes((value) => {
  if (!isText(value)) return false;
  const length = value.trim().length;
  return length >= 1 && length <= captureTextMax;
});

/** A key of the caller's own, or none (also as null). */
const idempotencyKey: Argument = (value) => {
  if (value === undefined || value === null) return undefined;
  return isText(value) && IDEMPOTENCY_KEY.test(value) ? value : refused;
};

/** The name of the sign-in a window took a text under, or none (also as null). */
const typedUnder: Argument = (value) => {
  if (value === undefined || value === null) return undefined;
  return isText(value) && value !== '' ? value : refused;
};

/** The now action, closed as the server's request record is. */
export const nowActionRequest = record(
  {
    action: oneOf(NowActionKind),
    preset: absentOr(oneOf(SnoozePreset)),
    minutes: absentOr(isWholeIn(1, snoozeMinutesMax)),
  },
  true,
);

const mainRequest = record({
  view: isViewName,
  ask: absentOr(isText),
  plan: absentOr((value) => typeof value === 'boolean'),
});

const breakdownFields = record({ taskId: isUlid, title: isText });
const breakdownRequest: Argument = (value) => (value === null ? null : breakdownFields(value));

/** Any object, copied; the hub reads only what it knows of it. */
const fieldsObject: Argument = (value) => (isFields(value) ? { ...value } : refused);

export const remoteArguments: Record<RemoteMethodName, ArgumentCheck> = {
  getState: argumentList([]),
  nowAction: argumentList([nowActionRequest]),
  endFocus: argumentList([passes(isUlid), passes(oneOf(FocusOutcome))]),
  ack: argumentList([passes(isUlid), passes(oneOf(AckAction))]),
  capture: argumentList([captureText, idempotencyKey, typedUnder], 2),
  openMain: argumentList([mainRequest]),
  setBreakdownRequest: argumentList([breakdownRequest]),
  setLocale: argumentList([passes(oneOf(Locale))]),
  setAppearance: argumentList([fieldsObject]),
  setWidgets: argumentList([fieldsObject]),
  setOpacity: argumentList([passes((value) => typeof value === 'number' && Number.isFinite(value))]),
  paired: argumentList([]),
  unpair: argumentList([]),
};
