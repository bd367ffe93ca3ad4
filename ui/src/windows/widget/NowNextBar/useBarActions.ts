import { useEffect, useRef, useState } from 'preact/hooks';
import { dictionary } from '../../../shared/i18n';
import { rpcErrorCode } from '../../../shared/rpc';
import type { BarAction, BarChoices } from './barView';
import type { BarCallbacks } from './types';
import { useNotice } from './useNotice';

/**
 * The bar's own state and its one road to the server: one action at a time (the busy flag),
 * both choice sets closed when one starts, and a notice for a failure other than "not found"
 * or "conflict", which mean the item has moved on by itself.
 */
export function useBarActions(callbacks: BarCallbacks) {
  const [snoozeOpen, setSnoozeOpen] = useState(false);
  const [focusOpen, setFocusOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const mounted = useRef(true);
  useEffect(() => () => void (mounted.current = false), []);
  const notice = useNotice();

  const run = async (call: () => Promise<unknown>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    setSnoozeOpen(false);
    setFocusOpen(false);
    try {
      await call();
    } catch (failure) {
      const code = rpcErrorCode(failure);
      if (mounted.current && code !== 'not_found' && code !== 'conflict') notice.show(dictionary.actionFailed);
    } finally {
      running.current = false;
      if (mounted.current) setBusy(false);
    }
  };

  const act = (action: BarAction): void => {
    switch (action.kind) {
      case 'now':
        return void run(() => callbacks.onNowAction(action.body));
      case 'ack':
        return void run(() => callbacks.onAck(action.reminderId, action.action));
      case 'endFocus':
        return void run(() => callbacks.onEndFocus(action.sessionId, action.outcome));
      case 'breakdown':
        return callbacks.onBreakdown(action.taskId, action.title);
      case 'openSnooze':
        return setSnoozeOpen(true);
      case 'openFocus':
        return setFocusOpen(true);
    }
  };

  const choices: BarChoices = { snoozeOpen, focusOpen, notice: notice.text };
  return { choices, busy, act };
}
