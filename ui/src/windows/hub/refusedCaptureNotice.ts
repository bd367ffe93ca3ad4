// The notification for a queued capture the server refused for good: the start of the text, on
// one line, so the user knows which one to type again.
import { dictionary } from '../../shared/i18n';

/** How much of the text the notification names, in characters. */
export const NOTICE_START_LENGTH = 40;

export function refusedCaptureNotice(text: string): string {
  const oneLine = text.replace(/\s+/g, ' ').trim();
  const chars = Array.from(oneLine);
  const start = chars.length > NOTICE_START_LENGTH ? `${chars.slice(0, NOTICE_START_LENGTH).join('').trimEnd()}…` : oneLine;
  return dictionary.captureNotSaved(start);
}
