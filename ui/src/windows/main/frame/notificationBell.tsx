// The top bar's bell: the fired reminders, each to be done, snoozed, rescheduled or started.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { AckRequest, Reminder } from '../../../shared/contract';
import { dictionary as t } from '../../../shared/i18n';
import { datetimeLocalValue, KeepScope, minutesUntil, relativeDayLabel, sortFiredReminders, useKept, useLoader } from '../../../surfaces/kit';
import type { SnoozeChoice, ViewApi } from '../views/viewProps';
import { useBusyAction } from '../views/useBusy';
import { SnoozePicker } from './snoozePicker';

export type NotificationBellProps = { api: ViewApi; now: Date; reloadKey: number; onStarted: () => void };

const loadOpenReminders = (api: NonNullable<ViewApi>) => api.reminders('open');

export function NotificationBell({ api, now, reloadKey, onStarted }: NotificationBellProps) {
  const loaded = useLoader(api, loadOpenReminders, reloadKey);
  const fired = sortFiredReminders(loaded.data?.items ?? []);
  const [open, setOpen] = useState(false);
  const bell = useRef<HTMLButtonElement>(null);
  const panel = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    panel.current?.querySelector('button')?.focus();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      setOpen(false);
      bell.current?.focus();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [open]);

  return (
    <div class="notif">
      <button
        ref={bell}
        type="button"
        class="icon notif-bell"
        aria-label={t.notifOpen(fired.length)}
        title={t.notifTitle}
        aria-haspopup="dialog"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
      >
        🔔
        {fired.length > 0 && (
          <span class="notif-count" aria-hidden="true">
            {fired.length}
          </span>
        )}
      </button>
      {open && (
        <div ref={panel} class="notif-panel card" role="dialog" aria-labelledby="notif-title">
          <h2 id="notif-title" class="card-title">
            {t.notifTitle}
          </h2>
          {fired.length === 0 ? (
            <p class="muted">{t.notifEmpty}</p>
          ) : (
            <ul class="notif-list">
              {fired.map((reminder) => (
                // What an item holds typed is there again when the panel is opened again.
                <KeepScope key={reminder.id} name={reminder.id}>
                  <NotificationItem reminder={reminder} now={now} onStarted={onStarted} />
                </KeepScope>
              ))}
            </ul>
          )}
        </div>
      )}
    </div>
  );
}

const hourMs = 3600000;

function NotificationItem({ reminder, now, onStarted }: { reminder: Reminder; now: Date; onStarted: () => void }) {
  const { busy, run } = useBusyAction();
  const [rescheduling, setRescheduling, closeRescheduling] = useKept('rescheduling', false);
  // The reschedule form starts an hour ahead of the moment the item was first shown.
  const [proposed] = useState(() => datetimeLocalValue(new Date(now.getTime() + hourMs).toISOString()));
  const ack = (body: AckRequest) => run((api) => api.ack(reminder.id, body));
  const startable = reminder.targetType === 'task' && reminder.targetId !== null;

  const start = async () => {
    const taskId = reminder.targetId;
    if (taskId === null) return;
    const started = await run(async (api) => {
      await api.ack(reminder.id, { action: 'on_my_way' });
      await api.startFocus({ taskId });
    });
    if (started) onStarted();
  };

  return (
    <li class={`notif-item level-${reminder.level}`}>
      <div class="notif-text">
        <span class="notif-message" dir="auto">
          {reminder.message}
        </span>
        <span class="muted notif-when">{relativeDayLabel(reminder.fireAt, now)}</span>
      </div>
      {rescheduling ? (
        <RescheduleForm initial={proposed} busy={busy} onSave={(minutes) => ack({ action: 'snooze', minutes })} onClose={closeRescheduling} />
      ) : (
        <div class="notif-actions">
          <button type="button" class="primary" disabled={busy} onClick={() => void ack({ action: 'done' })}>
            {t.btnDone}
          </button>
          <SnoozePicker busy={busy} onSnooze={(choice: SnoozeChoice) => void ack({ action: 'snooze', ...choice })} />
          <button type="button" onClick={() => setRescheduling(true)}>
            {t.btnReschedule}
          </button>
          {startable && (
            <button type="button" disabled={busy} onClick={() => void start()}>
              {t.btnStart}
            </button>
          )}
        </div>
      )}
    </li>
  );
}

type RescheduleProps = { initial: string; busy: boolean; onSave: (minutes: number) => Promise<boolean>; onClose: () => void };

function RescheduleForm({ initial, busy, onSave, onClose }: RescheduleProps) {
  const [value, setValue, forget] = useKept('reschedule-time', initial);
  const close = () => {
    forget();
    onClose();
  };
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => input.current?.focus(), []);
  // A local date-time; measured from this moment, not from the minute clock.
  const at = value === '' ? Number.NaN : new Date(value).getTime();
  const minutes = Number.isNaN(at) ? null : minutesUntil(new Date(at).toISOString(), new Date());

  return (
    <form
      class="notif-actions"
      onSubmit={async (e) => {
        e.preventDefault();
        const chosen = Number.isNaN(at) ? null : minutesUntil(new Date(at).toISOString(), new Date());
        if (chosen !== null && (await onSave(chosen))) close();
      }}
    >
      <input ref={input} type="datetime-local" class="ltr" aria-label={t.btnReschedule} value={value} onInput={(e) => setValue(e.currentTarget.value)} />
      <button type="submit" class="primary" disabled={busy || minutes === null}>
        {t.save}
      </button>
      <button type="button" class="ghost" onClick={close}>
        {t.cancel}
      </button>
    </form>
  );
}
