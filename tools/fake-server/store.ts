// Every account of the fake server, found by id, e-mail or device token.
import type { Device, DeviceKind, Locale } from '../../ui/src/shared/contract';
import { iso, newAccount, type Account } from './account';
import { AttemptLimiter } from './attempts';
import { hashPassword, newToken, tokenDigest, ulid } from './ids';

export type Session = { account: Account; deviceId: string };

export class Store {
  readonly accounts = new Map<string, Account>();
  readonly attempts = new AttemptLimiter();
  private readonly byEmail = new Map<string, string>();
  private readonly tokens = new Map<string, { accountId: string; deviceId: string }>();

  findByEmail(email: string): Account | undefined {
    const id = this.byEmail.get(email);
    return id === undefined ? undefined : this.accounts.get(id);
  }

  createAccount(email: string, password: string, name: string | null, locale: Locale, now: number): Account {
    const user = { id: ulid(now), email, name, locale, plan: 'free' as const, emailVerified: false, createdAt: iso(now) };
    const account = newAccount(user, hashPassword(password), now);
    this.accounts.set(user.id, account);
    this.byEmail.set(email, user.id);
    return account;
  }

  deleteAccount(account: Account): void {
    this.accounts.delete(account.user.id);
    this.byEmail.delete(account.user.email);
    for (const [digest, entry] of this.tokens) if (entry.accountId === account.user.id) this.tokens.delete(digest);
  }

  /** A new device with its token; only the token's digest is kept. */
  addDevice(account: Account, name: string, kind: DeviceKind, now: number): { device: Device; token: string } {
    const device: Device = { id: ulid(now), name, kind, lastSeenAt: iso(now), lastInputAt: null, revokedAt: null, createdAt: iso(now) };
    account.devices.set(device.id, device);
    const token = newToken();
    this.tokens.set(tokenDigest(token), { accountId: account.user.id, deviceId: device.id });
    return { device, token };
  }

  revokeDevice(account: Account, deviceId: string, now: number): boolean {
    const device = account.devices.get(deviceId);
    if (!device || device.revokedAt) return false;
    device.revokedAt = iso(now);
    for (const [digest, entry] of this.tokens) if (entry.deviceId === deviceId) this.tokens.delete(digest);
    return true;
  }

  sessionFor(token: string): Session | null {
    const entry = this.tokens.get(tokenDigest(token));
    if (!entry) return null;
    const account = this.accounts.get(entry.accountId);
    return account ? { account, deviceId: entry.deviceId } : null;
  }

  clear(): void {
    this.accounts.clear();
    this.byEmail.clear();
    this.tokens.clear();
    this.attempts.clear();
  }
}
