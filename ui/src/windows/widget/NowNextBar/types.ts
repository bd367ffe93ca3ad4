import type { AckAction, FocusOutcome, Mode, NowActionRequest } from '../../../shared/contract';

/** What the bar asks of its page; the first three are awaited, the others are not. */
export type BarCallbacks = {
  onNowAction: (body: NowActionRequest) => Promise<unknown>;
  onAck: (reminderId: string, action: AckAction) => Promise<unknown>;
  onEndFocus: (sessionId: string, outcome: FocusOutcome) => Promise<unknown>;
  onBreakdown: (taskId: string, title: string) => void;
  onOpenMain: () => void;
  onModeChange: (mode: Mode) => void;
};
