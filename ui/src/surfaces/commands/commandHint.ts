// The hint line's reading of a parsed command: what pressing Enter will do.
import { dictionary } from '../../shared/i18n';
import type { ParsedCommand } from './parseCommand';

export function commandHint(command: ParsedCommand): string {
  switch (command.kind) {
    case 'focus':
      return dictionary.cmdFocus(command.minutes);
    case 'stopFocus':
      return dictionary.cmdStopFocus;
    case 'plan':
      return dictionary.cmdPlan;
    case 'open':
      return dictionary.cmdOpen(dictionary.views[command.view]);
    case 'ask':
      return dictionary.cmdAsk;
    case 'capture':
      return dictionary.cmdCapture;
  }
}
