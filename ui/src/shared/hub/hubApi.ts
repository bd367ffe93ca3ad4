// The hub's remote methods as other windows call them.
import type { AckAction, FocusOutcome, Locale, NowActionRequest } from '../contract';
import type { Appearance } from '../design/appearance';
import { hubClient, type HubProxy } from '../rpc';
import type { WidgetKind, WidgetSetting } from '../widgets';
import type { BreakdownRequest, CaptureOutcome, HubState, MainRequestFields } from './hubState';
import type { SignInName } from './signIn';

export interface HubMethods {
  getState(): HubState;
  nowAction(body: NowActionRequest): Promise<void>;
  endFocus(sessionId: string, outcome: FocusOutcome): Promise<void>;
  ack(reminderId: string, action: AckAction): Promise<void>;
  /**
   * `key`: the idempotency key a window already used for this unchanged text, if any.
   * `typedUnder`: the name of the sign-in the window took the text under (the hub state's
   * `signIn`); the text is that sign-in's account's even when it arrives after the sign-in has
   * ended. Null or absent: taken while nobody was signed in.
   */
  capture(text: string, key?: string, typedUnder?: SignInName): Promise<CaptureOutcome>;
  openMain(request: MainRequestFields): Promise<void>;
  setBreakdownRequest(request: BreakdownRequest | null): Promise<void>;
  setLocale(locale: Locale): Promise<void>;
  setAppearance(fields: Partial<Appearance>): Promise<void>;
  setWidgets(partial: Partial<Record<WidgetKind, Partial<WidgetSetting>>>): Promise<void>;
  setOpacity(value: number): Promise<void>;
  paired(): Promise<void>;
  unpair(): Promise<void>;
}

/** The names other windows may call; every other name answers "error". */
export const remoteMethodNames = [
  'getState',
  'nowAction',
  'endFocus',
  'ack',
  'capture',
  'openMain',
  'setBreakdownRequest',
  'setLocale',
  'setAppearance',
  'setWidgets',
  'setOpacity',
  'paired',
  'unpair',
] as const satisfies readonly (keyof HubMethods)[];
export type RemoteMethodName = (typeof remoteMethodNames)[number];

export type Hub = HubProxy<HubMethods>;

/** This page's typed proxy to the hub. */
export function hub(): Hub {
  return hubClient<HubMethods>();
}
