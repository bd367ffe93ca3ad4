// When the brain dump hands its text to the hub's queue: only when its own request got no
// answer. A refusal is the server's word on this text, and the queue would only repeat it.
import { isApiError, isNetworkError } from '../../../../shared/api';

export function gotNoAnswer(failure: unknown): boolean {
  return isNetworkError(failure) || (isApiError(failure) && failure.status >= 500);
}
