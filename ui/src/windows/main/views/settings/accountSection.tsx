import { useState } from 'preact/hooks';
import { Locale, type User } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import type { Hub, HubState } from '../../../../shared/hub';
import { useHeldValue } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { useBusy } from '../useBusy';
import type { ViewApi } from '../viewProps';

export type AccountSectionProps = { hub: Hub; state: HubState; api: ViewApi; me: User | undefined };

function Verification({ api }: { api: ViewApi }) {
  const [sent, setSent] = useState(false);
  // One mail per click: a second click while the first is on its way sends nothing.
  const { busy, whileBusy } = useBusy();
  const resend = () =>
    whileBusy(async () => {
      if (!api) return;
      try {
        await api.resendVerification();
        setSent(true);
      } catch {
        // A failed resend changes nothing; the link stays for another try.
      }
    });
  return (
    <p class="muted">
      {t.verifyPending}{' '}
      {sent ? (
        <span>{t.verifySent}</span>
      ) : (
        <button type="button" class="link" disabled={busy} onClick={() => void resend()}>
          {t.verifyResend}
        </button>
      )}
    </p>
  );
}

export function AccountSection({ hub, state, api, me }: AccountSectionProps) {
  const { runAction } = useActionRunner();
  // A refused language goes back to the one the hub holds.
  const language = useHeldValue(state.locale);
  if (!me) return null;
  return (
    <fieldset class="stop">
      <legend>{t.account}</legend>
      <p>
        <span class="ltr">{me.email}</span>
      </p>
      <label class="stop-row">
        <span>{t.languageLabel}</span>
        <select
          value={language.value}
          disabled={language.sending}
          onChange={(e) => void language.send(e.currentTarget.value as Locale, (locale) => runAction(() => hub.setLocale(locale)))}
        >
          {Locale.map((code) => (
            <option key={code} value={code} lang={code}>
              {t.languages[code]}
            </option>
          ))}
        </select>
      </label>
      {!me.emailVerified && <Verification api={api} />}
    </fieldset>
  );
}
