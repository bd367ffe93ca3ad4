// What the now/next bar shows for a hub state: its layout, headline, counter, next line and
// buttons, with the rules of precedence between a focus question, an open reminder and the
// current item.
import type { AckAction, FocusOutcome, Mode, NowActionRequest } from '../../../shared/contract';
import type { HubState } from '../../../shared/hub';
import { dictionary, shownSnoozePresets } from '../../../shared/i18n';
import { openAlert } from '../../../shared/live/liveState';
import { focusLengthOptions, formatTime, nextLineParts, nowCounter, type NextLineParts, type NowCounter } from '../../../shared/time';

/** What a button does: a call the hub must follow, or a choice that stays in the bar. */
export type BarAction =
  | { kind: 'now'; body: NowActionRequest }
  | { kind: 'ack'; reminderId: string; action: AckAction }
  | { kind: 'endFocus'; sessionId: string; outcome: FocusOutcome }
  | { kind: 'breakdown'; taskId: string; title: string }
  | { kind: 'openSnooze' }
  | { kind: 'openFocus' };

/** `tooltip`, when given, is also the button's accessible name (icon buttons). */
export type BarButton = { text: string; tooltip?: string; action: BarAction };

export type BarView =
  | { layout: 'notPaired' }
  | { layout: 'focus'; title: string; timer: string; buttons: BarButton[] }
  | { layout: 'general'; headline: string; counter: NowCounter | null; next: string | NextLineParts; buttons: BarButton[] };

/** The bar's own choices: which button set is open, and the notice in place of the next line. */
export type BarChoices = { snoozeOpen: boolean; focusOpen: boolean; notice: string | null };

const icon = (text: string, tooltip: string, action: BarAction): BarButton => ({ text, tooltip, action });

function offlineLine(syncedAt: string | null): string {
  return syncedAt ? dictionary.offlineSince(formatTime(syncedAt)) : dictionary.offlineNever;
}

export function barView(state: HubState, mode: Mode, now: Date, choices: BarChoices): BarView {
  if (!state.paired) return { layout: 'notPaired' };
  const live = state.live;
  const snapshot = live.nowNext;
  const counter = snapshot ? nowCounter(snapshot, now) : null;
  const item = snapshot?.now ?? null;

  if (mode === 'focus' && counter?.kind === 'focus' && snapshot?.focus) {
    const sessionId = snapshot.focus.sessionId;
    return {
      layout: 'focus',
      title: item?.title ?? '',
      timer: counter.text,
      buttons: [
        icon('✓', dictionary.btnDone, { kind: 'endFocus', sessionId, outcome: 'done' }),
        icon('⏹', dictionary.btnFocusStop, { kind: 'now', body: { action: 'stop_focus' } }),
      ],
    };
  }

  const alert = openAlert(live);
  const question = mode === 'offline' ? null : live.focusQuestion;
  let headline: string;
  let buttons: BarButton[] = [];
  if (question && !alert) {
    const end = (text: string, outcome: FocusOutcome): BarButton => ({ text, action: { kind: 'endFocus', sessionId: question.sessionId, outcome } });
    headline = dictionary.focusEndQuestion(question.title);
    buttons = [end(dictionary.btnFocusDone, 'done'), end(dictionary.btnFocusContinue, 'continue'), end(dictionary.btnFocusBreak, 'break')];
  } else if (alert) {
    headline = `🔔 ${alert.message}`;
    buttons = alert.actions.map((action) => ({
      text: dictionary.ack(action, state.snoozeShortMin),
      action: { kind: 'ack', reminderId: alert.reminderId, action },
    }));
  } else {
    headline = item?.title ?? dictionary.nothingNow;
    if (item?.kind === 'task' && mode !== 'offline') buttons = itemButtons(item, state.snoozeShortMin, choices);
  }

  const next = choices.notice ?? (mode === 'offline' ? offlineLine(live.syncedAt) : (nextLineParts(snapshot?.next) ?? ''));
  return { layout: 'general', headline, counter, next, buttons };
}

type TaskItem = { id: string; title: string; estimateMin: number | null; suggestBreakdown?: boolean | undefined };

function itemButtons(item: TaskItem, shortMinutes: number, choices: BarChoices): BarButton[] {
  if (choices.focusOpen) {
    return focusLengthOptions(item.estimateMin).map(({ minutes, estimate }) => ({
      text: dictionary.focusMinutes(minutes, estimate),
      action: { kind: 'now', body: { action: 'start_focus', minutes } },
    }));
  }
  if (choices.snoozeOpen) {
    return shownSnoozePresets.map((preset) => ({
      text: dictionary.snoozeLabel(preset, shortMinutes),
      action: { kind: 'now', body: { action: 'snooze', preset } },
    }));
  }
  const buttons = [
    icon('✓', dictionary.btnDone, { kind: 'now', body: { action: 'done' } }),
    icon('⏰', dictionary.btnSnooze, { kind: 'openSnooze' }),
    icon('🎯', dictionary.btnFocus, { kind: 'openFocus' }),
    icon('⏭', dictionary.btnSkip, { kind: 'now', body: { action: 'skip' } }),
  ];
  if (item.suggestBreakdown) buttons.push(icon('✂️', dictionary.btnBreakdownSuggest, { kind: 'breakdown', taskId: item.id, title: item.title }));
  return buttons;
}
