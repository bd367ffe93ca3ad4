import { useEffect, useState } from 'preact/hooks';
import { brandRecord } from '../../../../shared/design';
import { dictionary as t } from '../../../../shared/i18n';
import { helpMailLink, openWebLink, statusPageLink } from './outsideLinks';
import { useSettingsHost } from './settingsHost';

export function AboutSection({ serverUrl }: { serverUrl: string | null }) {
  const host = useSettingsHost();
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    let shown = true;
    host.appVersion().then(
      (text) => {
        if (shown && typeof text === 'string' && text !== '') setVersion(text);
      },
      () => undefined, // no version: the name alone
    );
    return () => {
      shown = false;
    };
  }, [host]);
  const statusPage = statusPageLink(serverUrl);
  const ignore = () => undefined;
  return (
    <fieldset class="stop">
      <legend>{t.aboutTitle}</legend>
      <p>
        {t.brandName}
        {version !== null && (
          <>
            <span class="muted"> · </span>
            <span class="ltr">{version}</span>
          </>
        )}
      </p>
      <p>
        {t.aboutSupport}{' '}
        <button type="button" class="link ltr" onClick={() => void host.openUrl(helpMailLink()).catch(ignore)}>
          {brandRecord.supportEmail}
        </button>
      </p>
      {statusPage !== null && (
        <button type="button" class="link" onClick={() => void openWebLink(host.openUrl, statusPage).catch(ignore)}>
          {t.aboutStatus}
        </button>
      )}
    </fieldset>
  );
}
