// The live channel: one set of sockets per account, and the events sent to them.
import type { Account } from './account';
import { iso } from './account';
import { computeNowNext } from './day';
import type { Change } from './operations';
import { SOCKET_OPEN, type LiveSocket } from './wsModule';

export type LiveMessage = { type: string; payload: unknown; at?: string };

export class LiveHub {
  private readonly sockets = new Map<string, Set<LiveSocket>>();

  constructor(private readonly now: () => number) {}

  add(account: Account, socket: LiveSocket): void {
    const id = account.user.id;
    const set = this.sockets.get(id) ?? new Set<LiveSocket>();
    set.add(socket);
    this.sockets.set(id, set);
    socket.on('close', () => {
      set.delete(socket);
      if (set.size === 0 && this.sockets.get(id) === set) this.sockets.delete(id);
    });
    socket.on('error', () => undefined);
    // The client's keep-alive pings need no answer; other text is ignored too.
    socket.on('message', () => undefined);
    this.sendTo(account.user.id, { type: 'now_next.updated', payload: computeNowNext(account, this.now()) });
  }

  connectedAccounts(): string[] {
    return [...this.sockets.keys()];
  }

  count(): number {
    let n = 0;
    for (const set of this.sockets.values()) n += set.size;
    return n;
  }

  /** Sends an envelope, stamped now unless it carries its own time. */
  sendTo(accountId: string | null, message: LiveMessage): number {
    return this.sendRaw(accountId, JSON.stringify({ type: message.type, payload: message.payload, at: message.at ?? iso(this.now()) }));
  }

  /** Sends any text, also one that is no envelope at all; null reaches every account. */
  sendRaw(accountId: string | null, text: string): number {
    let sent = 0;
    for (const [id, set] of this.sockets) {
      if (accountId !== null && id !== accountId) continue;
      for (const socket of set) {
        if (socket.readyState !== SOCKET_OPEN) continue;
        socket.send(text);
        sent++;
      }
    }
    return sent;
  }

  announce(account: Account, changes: Change[]): void {
    if (changes.length === 0 || !this.sockets.has(account.user.id)) return;
    for (const change of changes) this.sendTo(account.user.id, { type: 'entity.changed', payload: change });
    this.sendTo(account.user.id, { type: 'now_next.updated', payload: computeNowNext(account, this.now()) });
  }

  /** Closes every live socket (of one account, or all); terminate drops them without a close frame. */
  close(accountId: string | null, how: { code?: number; reason?: string; terminate?: boolean }): number {
    let closed = 0;
    for (const [id, set] of this.sockets) {
      if (accountId !== null && id !== accountId) continue;
      for (const socket of set) {
        if (how.terminate) socket.terminate();
        else socket.close(how.code ?? 1001, how.reason ?? 'server closing');
        closed++;
      }
    }
    return closed;
  }
}
