// One agenda item of the timeline: its time, its title with chips, and for tasks and reminders
// the done button and the snooze picker. Events are fixed and have no actions.
import type { ApiClient } from '../../../../shared/api';
import type { AgendaItem } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { formatTime } from '../../../../shared/time';
import { useBusyAction } from '../useBusy';
import { SnoozePicker } from '../../frame/snoozePicker';
import type { SnoozeChoice } from '../viewProps';
import { snoozeTarget } from './snoozeTarget';

function snooze(api: ApiClient, item: AgendaItem, choice: SnoozeChoice) {
  const target = item.kind === 'reminder' ? { kind: 'reminder' as const, id: item.id } : snoozeTarget(item.id, item.reminders);
  return target.kind === 'reminder' ? api.ack(target.id, { action: 'snooze', ...choice }) : api.snoozeTask(target.id, choice);
}

function done(api: ApiClient, item: AgendaItem) {
  return item.kind === 'task' ? api.updateTask(item.id, { status: 'done' }) : api.ack(item.id, { action: 'done' });
}

function TimeCell({ item }: { item: AgendaItem }) {
  return (
    <span class="tl-time ltr">
      {item.allDay ? t.allDay : formatTime(item.at)}
      {item.endsAt && !item.allDay && <span class="tl-end"> – {formatTime(item.endsAt)}</span>}
    </span>
  );
}

function ReminderChips({ item }: { item: AgendaItem }) {
  const at = Date.parse(item.at);
  return (
    <>
      {item.reminders.map((r) => (
        <span key={r.id} class="chip ltr">
          {Date.parse(r.fireAt) === at ? '🔔' : t.leaveReminder(formatTime(r.fireAt))}
        </span>
      ))}
    </>
  );
}

export function TimelineItem({ item }: { item: AgendaItem }) {
  const { busy, run } = useBusyAction();
  const fixed = item.kind === 'event';
  return (
    <li class={`tl-row kind-${item.kind} ${fixed ? 'fixed' : 'movable'}`}>
      <TimeCell item={item} />
      <span class="tl-dot" aria-hidden="true" />
      <div class="tl-block">
        <span class="tl-title">
          {fixed && <span class="sr-only">{t.fixedLabel}: </span>}
          <span dir="auto">{item.title}</span>
          {item.rolledOver && <span class="chip">{t.rolledOver}</span>}
          {item.kind === 'reminder' && <span class="chip">🔔</span>}
          <ReminderChips item={item} />
        </span>
        {fixed ? (
          <span class="tl-fixed" title={t.fixedLabel} aria-hidden="true">
            📌
          </span>
        ) : (
          <span class="tl-actions">
            <button type="button" class="icon" title={t.btnDone} aria-label={t.btnDone} disabled={busy} onClick={() => void run((api) => done(api, item))}>
              ✓
            </button>
            <SnoozePicker busy={busy} onSnooze={(choice) => void run((api) => snooze(api, item, choice))} />
          </span>
        )}
      </div>
    </li>
  );
}
