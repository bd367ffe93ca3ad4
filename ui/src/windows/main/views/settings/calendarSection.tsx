// The Google Calendar connection: its status, and connect, sync and disconnect. Also shown by
// onboarding. After a connect it waits for the approval given in the browser.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import type { CalendarStatus } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { formatTime } from '../../../../shared/time';
import { useLoader } from '../../../../surfaces/kit';
import { useBusy } from '../useBusy';
import type { ViewApi } from '../viewProps';
import { openWebLink } from './outsideLinks';
import { calendarPollMs, calendarWaitMs } from './settingsSections';
import { useSettingsHost } from './settingsHost';

const loadStatus = (api: ApiClient) => api.calendarStatus();

export function calendarStatusLine(status: CalendarStatus, failed: boolean, waiting: boolean): string {
  if (failed) return t.actionFailed;
  if (!status.configured) return t.calendarNotConfigured;
  if (status.connected) {
    if (status.lastError) return t.calendarSyncFailed;
    if (status.lastSyncAt) return t.calendarSyncedAt(formatTime(status.lastSyncAt));
    return t.calendarConnected;
  }
  if (waiting) return t.calendarWaiting;
  if (status.lastError === 'auth') return t.calendarReconnect;
  return t.calendarNotConnected;
}

export type CalendarSectionProps = { api: ViewApi; reloadKey: number };

export function CalendarSection({ api, reloadKey }: CalendarSectionProps) {
  const host = useSettingsHost();
  const loaded = useLoader(api, loadStatus, reloadKey);
  const { busy, whileBusy } = useBusy();
  const [failed, setFailed] = useState(false);
  // Each connect starts a wait of its own, numbered so that its time limit ends it alone.
  const [waiting, setWaiting] = useState(0);
  const status = loaded.data;
  const connected = status?.connected === true;

  const reload = useRef(loaded.reload);
  reload.current = loaded.reload;
  useEffect(() => {
    if (waiting === 0 || connected) return;
    // The limit first: a poll due at the limit itself is not made.
    const limit = setTimeout(() => {
      clearInterval(poll);
      setWaiting(0);
    }, calendarWaitMs);
    const poll = setInterval(() => reload.current(), calendarPollMs);
    return () => {
      clearInterval(poll);
      clearTimeout(limit);
    };
  }, [waiting, connected]);
  useEffect(() => {
    if (connected) setWaiting(0);
  }, [connected]);

  if (!api || !status) return null;

  const act = (action: (client: ApiClient) => Promise<unknown>) =>
    whileBusy(async () => {
      setFailed(false);
      try {
        await action(api);
      } catch {
        setFailed(true);
      }
      loaded.reload();
    });
  const connect = async (client: ApiClient) => {
    const consent = await client.calendarConnect();
    await openWebLink(host.openUrl, consent.url);
    setWaiting((n) => n + 1);
  };

  return (
    <fieldset class="stop calendar-section">
      <legend>{t.calendarTitle}</legend>
      <p class="muted">{calendarStatusLine(status, failed, waiting > 0)}</p>
      {status.configured && !connected && (
        <button type="button" disabled={busy} onClick={() => void act(connect)}>
          {t.calendarConnect}
        </button>
      )}
      {connected && (
        <div class="actions">
          <button type="button" disabled={busy} onClick={() => void act((client) => client.calendarSync())}>
            {t.calendarSyncNow}
          </button>
          <button type="button" disabled={busy} onClick={() => void act((client) => client.calendarDisconnect())}>
            {t.calendarDisconnect}
          </button>
        </div>
      )}
    </fieldset>
  );
}
