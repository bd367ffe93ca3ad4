/**
 * The requests that feed one piece of state, numbered as they are sent: only the answer to the
 * newest may be taken. An older answer that arrives later would put back what a newer request
 * has already replaced.
 */
export class NewestRequest {
  private sent = 0;

  /** Numbers a request as it is sent; the check it gives says whether it is still the newest. */
  begin(): () => boolean {
    const mine = ++this.sent;
    return () => mine === this.sent;
  }

  /** No request sent so far counts any more: whoever owned the state has gone. */
  dropAll(): void {
    this.sent += 1;
  }
}
