// The hub's requests to the main window, each acted on once.
import type { MainRequest } from '../../../shared/hub';

/**
 * The number of the last request handled, held for the page's whole life: a shell mounted anew
 * (after a language change) must not act on the same request again.
 */
export class MainRequestLedger {
  private lastSeq = 0;

  /** The request when it is new, else null; a new one counts as handled from here on. */
  take(request: MainRequest | null): MainRequest | null {
    if (!request || request.seq <= this.lastSeq) return null;
    this.lastSeq = request.seq;
    return request;
  }
}
