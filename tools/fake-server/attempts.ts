// Repeated failed sign-ins and reset codes for one e-mail address lock it for a while, as a
// real server guards against guessing.
export const MAX_FAILED_ATTEMPTS = 5;
export const LOCKOUT_MS = 15 * 60000;

export class AttemptLimiter {
  private readonly failures = new Map<string, number[]>();

  /** True once the address has failed too often within the lock-out time. */
  blocked(email: string, now: number): boolean {
    return this.recent(email, now).length >= MAX_FAILED_ATTEMPTS;
  }

  fail(email: string, now: number): void {
    this.failures.set(email, [...this.recent(email, now), now]);
  }

  succeed(email: string): void {
    this.failures.delete(email);
  }

  clear(): void {
    this.failures.clear();
  }

  private recent(email: string, now: number): number[] {
    return (this.failures.get(email) ?? []).filter((at) => now - at < LOCKOUT_MS);
  }
}
