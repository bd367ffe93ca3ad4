// Links opened with the system's programs. A link the server hands over (calendar consent, data
// export, Telegram) opens only as a web address: anything else could start whatever program the
// system keeps for its scheme. Mail goes only to the built-in help address.
import { brandRecord } from '../../../../shared/design';

/** The link as the system may open it, normalised; null when it is no http or https address. */
export function webLink(text: string | null | undefined): string | null {
  if (!text) return null;
  let url: URL;
  try {
    url = new URL(text.trim());
  } catch {
    return null;
  }
  return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
}

export class RefusedLink extends Error {
  override readonly name = 'RefusedLink';
}

/** Opens a web link with `open`; fails without opening anything when it is no web link. */
export async function openWebLink(open: (url: string) => Promise<unknown>, text: string | null | undefined): Promise<void> {
  const link = webLink(text);
  if (link === null) throw new RefusedLink('not a web link');
  await open(link);
}

/** The one mail link the app opens: to the help address. */
export function helpMailLink(): string {
  return `mailto:${brandRecord.supportEmail}`;
}

/** The server's status page: its address followed by "/status". */
export function statusPageLink(serverUrl: string | null): string | null {
  return serverUrl ? webLink(`${serverUrl}/status`) : null;
}
