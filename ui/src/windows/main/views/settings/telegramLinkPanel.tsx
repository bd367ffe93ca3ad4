// Linking a Telegram chat: a code to send the bot, and the link status, asked again every few
// seconds while a code is shown. Also shown by onboarding.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { TelegramLink, TelegramStatus } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { useNewest } from '../../../../surfaces/kit';
import { useBusy } from '../useBusy';
import type { ViewApi } from '../viewProps';
import { openWebLink, webLink } from './outsideLinks';
import { telegramPollMs } from './settingsSections';
import { useSettingsHost } from './settingsHost';
import { useInterval } from './useInterval';

/** The how-to line with the command to send marked left to right inside it. */
function HowTo({ code }: { code: string }) {
  const text = t.telegramHowTo(code);
  const command = `/start ${code}`;
  const at = text.indexOf(command);
  if (at < 0) return <p class="ltr">{text}</p>;
  return (
    <p>
      {text.slice(0, at)}
      <span class="ltr">{command}</span>
      {text.slice(at + command.length)}
    </p>
  );
}

export function TelegramLinkPanel({ api }: { api: ViewApi }) {
  const host = useSettingsHost();
  const [status, setStatus] = useState<TelegramStatus | null>(null);
  const [code, setCode] = useState<TelegramLink | null>(null);
  const [failed, setFailed] = useState(false);
  const [confirming, setConfirming] = useState(false);
  // A new code replaces the last one: two quick clicks would show a code the server already dropped.
  const { busy, whileBusy } = useBusy();
  const shown = useRef(true);
  useEffect(
    () => () => {
      shown.current = false;
    },
    [],
  );
  // Polls overlap on a slow line, and an unlink answers with the status too: an older answer
  // coming last would show a linked chat as unlinked, with no code left to poll for.
  const statusAsks = useNewest();

  const askStatus = () => {
    if (!api) return;
    void statusAsks.take(() => api.telegramStatus()).then((answer) => {
      if (answer?.ok) setStatus(answer.value); // after a failure the held status stays
    });
  };
  useEffect(askStatus, [api]);

  const linked = status?.linked === true;
  useInterval(code !== null && status !== null && !linked, telegramPollMs, askStatus);
  useEffect(() => {
    if (linked) setCode(null);
  }, [linked]);

  if (!status) return null;

  const newCode = () =>
    whileBusy(async () => {
      if (!api) return;
      setFailed(false);
      try {
        const answer = await api.telegramLink();
        if (shown.current) setCode(answer);
      } catch {
        if (shown.current) setFailed(true);
      }
    });
  const unlink = () =>
    whileBusy(async () => {
      if (!api) return;
      setFailed(false);
      const answer = await statusAsks.take(() => api.telegramUnlink());
      if (answer?.ok) setStatus(answer.value);
      else if (answer) setFailed(true);
      if (shown.current) setConfirming(false);
    });
  const open = async (link: string) => {
    setFailed(false);
    try {
      await openWebLink(host.openUrl, link);
    } catch {
      if (shown.current) setFailed(true);
    }
  };

  const chatName = status.chat?.name;
  return (
    <div class="telegram-link">
      {linked ? (
        <>
          <p class="telegram-status ok">{chatName ? t.telegramLinkedTo(chatName) : t.telegramLinked}</p>
          {confirming ? (
            <div class="confirm">
              <p>{t.telegramUnlinkConfirm}</p>
              <div class="actions">
                <button type="button" class="danger" disabled={busy} onClick={() => void unlink()}>
                  {t.telegramUnlink}
                </button>
                <button type="button" class="ghost" onClick={() => setConfirming(false)}>
                  {t.cancel}
                </button>
              </div>
            </div>
          ) : (
            <button type="button" class="link" onClick={() => setConfirming(true)}>
              {t.telegramUnlink}
            </button>
          )}
        </>
      ) : (
        <>
          <p class="telegram-status">{t.telegramNotLinked}</p>
          {code && (
            <>
              <HowTo code={code.code} />
              {webLink(code.link) !== null && (
                <button type="button" class="link" onClick={() => void open(code.link!)}>
                  {t.telegramOpen}
                </button>
              )}
              <p class="muted">{t.telegramWaiting}</p>
            </>
          )}
          <button type="button" disabled={busy} onClick={() => void newCode()}>
            {code ? t.telegramNewCode : t.telegramLink}
          </button>
        </>
      )}
      {failed && <p class="error">{t.actionFailed}</p>}
    </div>
  );
}
