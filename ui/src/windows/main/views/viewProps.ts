// What the shell hands each view, and the frame's services every view may use. A view is one
// folder under views/ whose index exports the component named in the shell's view table.
import type { ApiClient } from '../../../shared/api';
import type { BreakdownRequest, Hub, HubState, ViewName } from '../../../shared/hub';
import type { ShownSnoozePreset } from '../../../shared/i18n';

export type { ViewName };

/** The main window's REST client; none while signed out or while it is being built. */
export type ViewApi = ApiClient | null;

export type HomeViewProps = { api: ViewApi; now: Date; reloadKey: number; state: HubState };
/** `planSeq` above 0: a plan was asked for (the today view makes one when it changes). */
export type TodayViewProps = { api: ViewApi; now: Date; reloadKey: number; planSeq: number };
export type FocusViewProps = { api: ViewApi; hub: Hub; state: HubState; reloadKey: number };
export type TasksViewProps = { api: ViewApi; now: Date; reloadKey: number };
export type BraindumpViewProps = { api: ViewApi; hub: Hub };
export type InboxViewProps = { api: ViewApi; reloadKey: number };
export type NotesViewProps = { api: ViewApi; now: Date; reloadKey: number };
export type CoachViewProps = {
  api: ViewApi;
  /** The question handed over by `askCoach`, to send as the opening message; null for none. */
  opening: string | null;
  /** The coach changed something on the server: the lists reload. */
  onChanged: () => void;
  /** The opening message has been sent: the shell forgets it. */
  onOpeningSent: () => void;
};
export type SettingsViewProps = { hub: Hub; state: HubState; api: ViewApi; reloadKey: number };

/**
 * The breakdown panel above the current view while the hub holds a breakdown request; `onClose`
 * asks the hub to let the request go and resolves once it has.
 */
export type BreakdownPanelProps = { api: ViewApi; request: BreakdownRequest; onClose: () => Promise<void> };

/** Onboarding after a sign-up, shown instead of the shell until it reports done. */
export type OnboardingProps = { hub: Hub; state: HubState; api: ViewApi; onDone: () => void };

/** Each view's inputs by view name. */
export type ViewPropsOf = {
  home: HomeViewProps;
  today: TodayViewProps;
  focus: FocusViewProps;
  tasks: TasksViewProps;
  braindump: BraindumpViewProps;
  inbox: InboxViewProps;
  notes: NotesViewProps;
  coach: CoachViewProps;
  settings: SettingsViewProps;
};

/** A snooze as a row's picker chooses it; sent unchanged in the body of `ack` or `snoozeTask`. */
export type SnoozeChoice = { preset: ShownSnoozePreset } | { minutes: number };

/**
 * Runs one or more server calls as one user action: true on success (the lists reload, and
 * undo is offered when the server recorded the change as an undo group), false on failure
 * (the notice `actionFailed` shows) or without a client. A call whose effect the view draws
 * from the hub's state goes through `hub`, so that the view shows it before the action ends.
 */
export type RunAction = (action: (api: ApiClient, hub: Hub) => Promise<unknown>) => Promise<boolean>;

/** Moving between views: `go` stores the view as the next start's; `askCoach` opens the coach with a question. */
export type Navigation = { go: (view: ViewName) => void; askCoach: (text: string) => void };
