// Pages that stand in for the places a user finishes a link: the calendar provider's consent
// page and the Telegram bot. Opened in a browser from the demo; each asks for a press first, as
// the real ones do, and completes the link only then.
import { grantCalendarConsent, startTelegramChat } from './accountLinks';
import type { Store } from './store';

export type StandInPage = { status: number; html: string };

const escape = (text: string) =>
  text.replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c] ?? c);

function page(title: string, body: string, status = 200): StandInPage {
  return { status, html: `<!doctype html><meta charset="utf-8"><title>${escape(title)}</title>${body}` };
}

function form(path: string, field: string, value: string, button: string): string {
  return `<form method="post" action="${path}"><input type="hidden" name="${field}" value="${escape(value)}"><button>${escape(button)}</button></form>`;
}

export const standInPaths = ['/oauth/consent', '/telegram-bot'] as const;

/** The page for a request on one of the stand-in paths; `form` is a POST's form body. */
export function standInPage(store: Store, now: number, method: string, url: URL, formBody: string): StandInPage {
  const posted = new URLSearchParams(formBody);
  if (url.pathname === '/oauth/consent') {
    const state = (method === 'POST' ? posted : url.searchParams).get('state') ?? '';
    const account = store.accounts.get(state);
    if (!account) return page('Calendar', '<p>Unknown or expired link.</p>', 404);
    if (method !== 'POST') {
      return page('Calendar', `<p>Let the assistant read the calendar of ${escape(account.user.email)}?</p>${form('/oauth/consent', 'state', state, 'Allow')}`);
    }
    grantCalendarConsent(account, now);
    return page('Calendar', '<p>Calendar connected. You can close this tab.</p>');
  }
  const code = (method === 'POST' ? posted : url.searchParams).get('start') ?? '';
  if (method !== 'POST') return page('Telegram', `<p>The assistant’s bot (a stand-in).</p>${form('/telegram-bot', 'start', code, `Send /start ${code}`)}`);
  const account = startTelegramChat(store, code, now);
  if (!account) return page('Telegram', '<p>This code is unknown or has expired.</p>', 404);
  return page('Telegram', '<p>Telegram linked. You can close this tab.</p>');
}
