// The hub's state as every window receives it (`hub:state`, `getState`).
import type { Locale } from '../contract';
import type { Appearance } from '../design/appearance';
import type { LiveState } from '../live/liveState';
import type { WidgetSettings } from '../widgets';
import { isOneOf } from '../untyped';

/** The main window's views, in the order of their shortcuts Ctrl+1 to Ctrl+9. */
export const viewNames = ['home', 'today', 'focus', 'tasks', 'braindump', 'inbox', 'notes', 'coach', 'settings'] as const;
export type ViewName = (typeof viewNames)[number];

export function isViewName(value: unknown): value is ViewName {
  return isOneOf(viewNames, value);
}

/** What a window asks of the main window: a view, a question for the coach, or a day plan. */
export type MainRequestFields = { view: ViewName; ask?: string; plan?: boolean };
/** A request as the hub holds it: `seq` counts requests since the hub page started, from 1. */
export type MainRequest = MainRequestFields & { seq: number };

export type BreakdownRequest = { taskId: string; title: string };

export type HubState = {
  paired: boolean;
  serverUrl: string | null;
  /** The hub's name for the sign-in it holds, unique in this run; null while none is held. */
  signIn: string | null;
  live: LiveState;
  clickThrough: boolean;
  /** 0.4 to 1. */
  opacity: number;
  quietUntil: string | null;
  queued: number;
  snoozeShortMin: number;
  breakdownRequest: BreakdownRequest | null;
  locale: Locale;
  appearance: Appearance;
  mainRequest: MainRequest | null;
  widgets: WidgetSettings;
};

/** The hub's answer to a capture (not the server's CaptureResponse). */
export type CaptureOutcome = { status: 'sent'; reply: string } | { status: 'queued' };
