import { useState } from 'preact/hooks';
import { Locale, type User } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import type { Hub, HubState } from '../../../../shared/hub';
import { useActionRunner } from '../../frame/actionRunner';
import type { ViewApi } from '../viewProps';

export type AccountSectionProps = { hub: Hub; state: HubState; api: ViewApi; me: User | undefined };

function Verification({ api }: { api: ViewApi }) {
  const [sent, setSent] = useState(false);
  const resend = async () => {
    if (!api) return;
    try {
      await api.resendVerification();
      setSent(true);
    } catch {
      // A failed resend changes nothing; the link stays for another try.
    }
  };
  return (
    <p class="muted">
      {t.verifyPending}{' '}
      {sent ? (
        <span>{t.verifySent}</span>
      ) : (
        <button type="button" class="link" onClick={() => void resend()}>
          {t.verifyResend}
        </button>
      )}
    </p>
  );
}

export function AccountSection({ hub, state, api, me }: AccountSectionProps) {
  const { runAction } = useActionRunner();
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
          value={state.locale}
          onChange={(e) => {
            const locale = e.currentTarget.value as Locale;
            void runAction(() => hub.setLocale(locale));
          }}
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
