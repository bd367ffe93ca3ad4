// The two links a user completes somewhere else: a Telegram chat is linked when the bot receives
// "/start" with a link code the server issued, and the calendar is connected when the user
// approves the provider's consent page. Stand-in pages and test controls call these.
import { iso, type Account } from './account';
import type { Store } from './store';

/** How long a Telegram link code is valid, as the client's text says. */
export const TELEGRAM_CODE_MS = 10 * 60000;

/** Where the server sends the user with a link code: the stand-in bot page of this server. */
export function telegramBotLink(origin: string, code: string): string {
  return `${origin}/telegram-bot?start=${encodeURIComponent(code)}`;
}

/** The provider's consent page for an account: the stand-in page of this server. */
export function calendarConsentLink(origin: string, account: Account): string {
  return `${origin}/oauth/consent?state=${account.user.id}`;
}

/**
 * The bot received "/start {code}": links the chat of the account holding that code while the
 * code is valid. The chat's name is the Telegram user's; by default the account's own name.
 */
export function startTelegramChat(store: Store, code: string, now: number, chatName?: string | null): Account | null {
  for (const account of store.accounts.values()) {
    const { pendingCode, pendingSince } = account.telegram;
    if (pendingCode !== code || pendingSince === null || now - pendingSince >= TELEGRAM_CODE_MS) continue;
    const name = chatName === undefined ? account.user.name : chatName;
    account.telegram = { linked: true, linkedAt: iso(now), chatName: name, pendingCode: null, pendingSince: null };
    return account;
  }
  return null;
}

/** The user approved the calendar's consent page: connected, as after the provider's callback. */
export function grantCalendarConsent(account: Account, now: number): void {
  account.calendar = { ...account.calendar, connected: true, lastSyncAt: iso(now), lastError: null };
}
