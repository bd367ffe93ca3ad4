import { useEffect, useRef } from 'preact/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { useBusy } from '../useBusy';
import type { ViewApi } from '../viewProps';
import type { AccountDeletion } from './accountDeletion';
import { openWebLink } from './outsideLinks';
import { useSettingsHost } from './settingsHost';

export type DataSectionProps = { api: ViewApi; deletion: AccountDeletion };

function DeletionConfirm({ deletion }: { deletion: AccountDeletion }) {
  const password = useRef<HTMLInputElement>(null);
  // Opened to type the password: the field takes the keys at once.
  useEffect(() => password.current?.focus(), []);
  return (
    <div class="confirm">
      <p>{t.deleteAccountWarn}</p>
      <label>
        {t.deleteAccountPassword}
        <input
          ref={password}
          type="password"
          class="ltr"
          autocomplete="current-password"
          value={deletion.password}
          onInput={(e) => deletion.setPassword(e.currentTarget.value)}
        />
      </label>
      <div class="actions">
        <button
          type="button"
          class="danger"
          disabled={deletion.busy || deletion.password === ''}
          onClick={() => void deletion.confirm()}
        >
          {t.deleteAccountConfirm}
        </button>
        <button type="button" class="link" onClick={() => deletion.setOpen(false)}>
          {t.cancel}
        </button>
      </div>
    </div>
  );
}

export function DataSection({ api, deletion }: DataSectionProps) {
  const host = useSettingsHost();
  // One export per click: each asks the server for a new link and opens a browser tab.
  const { busy, whileBusy } = useBusy();
  const exportData = () =>
    whileBusy(async () => {
      deletion.setError(null);
      try {
        if (!api) throw new Error('no client');
        const link = await api.exportLink();
        await openWebLink(host.openUrl, link.url);
      } catch {
        deletion.setError('failed');
      }
    });
  const error = deletion.error === 'failed' ? t.actionFailed : deletion.error === 'wrongPassword' ? t.deleteWrongPassword : null;
  return (
    <fieldset class="stop">
      <legend>{t.dataTitle}</legend>
      <p class="muted">
        <button type="button" disabled={busy} onClick={() => void exportData()}>
          {t.dataExport}
        </button>{' '}
        {t.dataExportHint}
      </p>
      {!deletion.deleted &&
        (deletion.open ? (
          <DeletionConfirm deletion={deletion} />
        ) : (
          <button type="button" class="link" onClick={() => deletion.setOpen(true)}>
            {t.deleteAccount}
          </button>
        ))}
      {error !== null && <p class="error">{error}</p>}
    </fieldset>
  );
}
