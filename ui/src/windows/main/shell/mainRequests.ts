// The hub's requests to the main window, each acted on once.
import type { BreakdownRequest, MainRequest } from '../../../shared/hub';

/**
 * What the page has acted on, held for the page's whole life: a shell mounted anew (after a
 * language change) must not act on the same request again.
 */
export class MainRequestLedger {
  private lastSeq = 0;
  private lastBreakdown: string | null = null;

  /** The request when it is new, else null; a new one counts as handled from here on. */
  take(request: MainRequest | null): MainRequest | null {
    if (!request || request.seq <= this.lastSeq) return null;
    this.lastSeq = request.seq;
    return request;
  }

  /**
   * True when the breakdown request differs from the last one seen. The hub sends a new state
   * object with every change, so requests are compared by value.
   */
  takeBreakdown(request: BreakdownRequest | null): boolean {
    const key = request ? JSON.stringify([request.taskId, request.title]) : null;
    const changed = key !== null && key !== this.lastBreakdown;
    this.lastBreakdown = key;
    return changed;
  }
}
