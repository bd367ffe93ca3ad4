// One row of the tasks list: a task (with its reminders) or a reminder standing alone, its
// actions, and the inline editor or a reminder's panel when asked for.
import type { ComponentChildren } from 'preact';
import type { ApiClient } from '../../../../shared/api';
import type { Reminder, Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { AreaChip, relativeDayLabel, rowReminders, useKept, type AgendaRow } from '../../../../surfaces/kit';
import { ReminderChip } from '../../frame/reminderChip';
import { ReminderPanel } from '../../frame/reminderPanel';
import { SnoozePicker } from '../../frame/snoozePicker';
import { snoozeTarget } from '../today/snoozeTarget';
import { useBusyAction } from '../useBusy';
import type { RunAction, SnoozeChoice } from '../viewProps';
import { RowEditor } from './rowEditor';
import { memoView } from './memoView';
import { sameRow } from './sameRow';
import { useBreakDown } from './useBreakDown';
import { rowLevel } from './taskGroups';
import { repeatWords } from './taskRepeat';

export type TaskRowProps = {
  row: AgendaRow;
  now: Date;
  /** The task has steps among the loaded rows. */
  hasSteps: boolean;
  selected: boolean;
  /** Selects the task, or clears the selection when it is the selected one. */
  onSelect: (id: string) => void;
};

function snoozeRow(api: ApiClient, row: AgendaRow, choice: SnoozeChoice) {
  const target = row.kind === 'reminder' ? { kind: 'reminder' as const, id: row.id } : snoozeTarget(row.id, row.reminders);
  return target.kind === 'reminder' ? api.ack(target.id, { action: 'snooze', ...choice }) : api.snoozeTask(target.id, choice);
}

function TitleCell({ row, repeat, selected, onSelect, bells }: { row: AgendaRow; repeat: string | null; selected: boolean; onSelect: () => void; bells: ComponentChildren }) {
  if (row.kind === 'reminder') {
    return (
      <span class="title">
        <span dir="auto">{row.reminder.message}</span>
        {bells}
      </span>
    );
  }
  const task = row.task;
  const step = task.parentId !== null;
  return (
    <span class="title">
      {step && <span aria-hidden="true">↳ </span>}
      <button type="button" class="link-button row-title" dir="auto" title={t.openDetail} aria-expanded={selected} onClick={onSelect}>
        {task.title}
      </button>
      {!step && <AreaChip area={task.area} />}
      {task.activationCost && <span class="chip">{t.activationChip(task.activationCost)}</span>}
      {repeat && (
        <span class="tag" role="img" title={`🔁 ${repeat}`} aria-label={t.repeats}>
          🔁 {repeat}
        </span>
      )}
      {bells}
    </span>
  );
}

type TaskActionsProps = { task: Task; hasSteps: boolean; repeats: boolean; onEdit: () => void; busy: boolean; run: RunAction };

function TaskActions({ task, hasSteps, repeats, onEdit, busy, run }: TaskActionsProps) {
  const { breaking, breakDown } = useBreakDown(run, task.id);
  return (
    <>
      {!hasSteps && (
        <button type="button" title={t.btnBreakdown} aria-label={t.btnBreakdown} disabled={busy} onClick={() => void breakDown()}>
          {breaking ? t.breakdownWorking : '✂️'}
        </button>
      )}
      {repeats && (
        <button type="button" disabled={busy} onClick={() => void run((api) => api.stopRepeating(task.id))}>
          {t.stopRepeating}
        </button>
      )}
      <button type="button" onClick={onEdit}>
        {t.edit}
      </button>
      <button type="button" class="ghost" disabled={busy} onClick={() => void run((api) => api.deleteTask(task.id))}>
        {t.delete}
      </button>
    </>
  );
}

function TaskRowView({ row, now, hasSteps, selected, onSelect }: TaskRowProps) {
  // One action of a row at a time: a second click on Done, or Delete after Done, sends nothing.
  const { busy, run } = useBusyAction();
  // Kept by the row's key, so the editor and an open reminder stay when the row changes group.
  const [editing, setEditing, closeEditor] = useKept('editing', false);
  const [openReminder, setOpenReminder] = useKept<string | null>('open-reminder', null);
  if (editing && row.kind === 'task') return <RowEditor task={row.task} onDone={closeEditor} />;

  const reminders: Reminder[] = rowReminders(row);
  const repeat = row.kind === 'task' ? repeatWords(row.task.rrule) : null;
  const step = row.kind === 'task' && row.task.parentId !== null;
  const open = reminders.find((r) => r.id === openReminder) ?? null;
  const bells = reminders.map((r) => (
    <ReminderChip key={r.id} reminder={r} now={now} rowTime={row.time} open={r === open} onToggle={() => setOpenReminder(r === open ? null : r.id)} />
  ));
  const done = () =>
    run((api) => (row.kind === 'task' ? api.updateTask(row.id, { status: 'done' }) : api.ack(row.id, { action: 'done' })));

  return (
    <li class={`row item level-${rowLevel(reminders)}${step ? ' step' : ''}${selected ? ' selected' : ''}`}>
      <span class="time">{row.time ? relativeDayLabel(row.time, now) : t.noTime}</span>
      <TitleCell row={row} repeat={repeat} selected={selected} onSelect={() => onSelect(row.id)} bells={bells} />
      <span class="actions">
        <button type="button" class="icon" title={t.btnDone} aria-label={t.btnDone} disabled={busy} onClick={() => void done()}>
          ✓
        </button>
        <SnoozePicker busy={busy} onSnooze={(choice) => void run((api) => snoozeRow(api, row, choice))} />
        {row.kind === 'task' && (
          <TaskActions task={row.task} hasSteps={hasSteps} repeats={repeat !== null} onEdit={() => setEditing(true)} busy={busy} run={run} />
        )}
      </span>
      {open && <ReminderPanel reminder={open} now={now} />}
    </li>
  );
}

/** Rows re-render only when what they show changed: a reload brings new objects for every row. */
export const TaskRow = memoView(TaskRowView, (a, b) => a.now === b.now && a.hasSteps === b.hasSteps && a.selected === b.selected && a.onSelect === b.onSelect && sameRow(a.row, b.row));
