// Carries a parsed command out through the hub and gives the status text to show.
import type { Hub, SignInName } from '../../shared/hub';
import { dictionary } from '../../shared/i18n';
import { rpcErrorCode } from '../../shared/rpc';
import type { ParsedCommand } from './parseCommand';

export type CommandHub = Pick<Hub, 'nowAction' | 'openMain' | 'capture'>;

export type RunOptions = {
  /** The idempotency key of an earlier attempt at this same capture text, so a retry is no new capture. */
  captureKey?: string;
  /** The sign-in the line was typed under: a capture is that sign-in's account's. */
  typedUnder?: SignInName;
};

async function startFocus(hub: CommandHub, minutes: number | null): Promise<string> {
  try {
    await hub.nowAction(minutes === null ? { action: 'start_focus' } : { action: 'start_focus', minutes });
    return dictionary.cmdFocusStarted;
  } catch (failure) {
    const code = rpcErrorCode(failure);
    // Nothing to focus on, or a session already running: the focus view lets the user choose.
    if (code !== 'not_found' && code !== 'conflict') throw failure;
    await hub.openMain({ view: 'focus' });
    return dictionary.cmdFocusChoose;
  }
}

/** The status text, empty for commands that only open the main window; fails as the hub call did. */
export async function runCommand(hub: CommandHub, command: ParsedCommand, options: RunOptions = {}): Promise<string> {
  switch (command.kind) {
    case 'focus':
      return startFocus(hub, command.minutes);
    case 'stopFocus':
      await hub.nowAction({ action: 'stop_focus' });
      return dictionary.cmdFocusStopped;
    case 'plan':
      await hub.openMain({ view: 'today', plan: true });
      return '';
    case 'open':
      await hub.openMain({ view: command.view });
      return '';
    case 'ask':
      await hub.openMain({ view: 'coach', ask: command.text });
      return '';
    case 'capture': {
      const outcome = await hub.capture(command.text, options.captureKey, options.typedUnder);
      return outcome.status === 'sent' ? outcome.reply : dictionary.captureQueued;
    }
  }
}
