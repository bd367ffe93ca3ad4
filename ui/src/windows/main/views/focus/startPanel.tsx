// The start form, with the paused session above it when there is one to resume.
import { useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import type { NowItem, Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import type { KvStore } from '../../../../shared/storage';
import { Card, openSubSteps, useKept, useKeptRef } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { useBusy } from '../useBusy';
import { readPause, removePause, writeStepChoice } from './focusStore';
import { LengthPills } from './lengthPills';
import {
  canStart,
  chosenLength,
  fallbackMinutes,
  lengthOptions,
  newTaskValue,
  selectedTask,
  selectedValue,
  startCandidates,
  type StartCandidate,
} from './startForm';
import { TaskFields } from './taskFields';

type Props = { nowItem: NowItem | null; tasks: readonly Task[]; store: KvStore };

export function StartPanel({ nowItem, tasks, store }: Props) {
  const { runAction } = useActionRunner();
  const { busy, whileBusy } = useBusy();
  // The form's choices and typed text live while it is shown, the view left and shown again too.
  const [picked, setPicked] = useKept<string | null>('task', null);
  const [newTitle, setNewTitle] = useKept('new-title', '');
  const [stepId, setStepId] = useKept('step', '');
  const [pickedMinutes, setPickedMinutes] = useKept<number | null>('minutes', null);
  const [custom, setCustom] = useKept('custom-minutes', '');
  const [pause, setPause] = useState(() => readPause(store));
  // A task made for a start that then failed serves the retry while its title is unchanged.
  const created = useKeptRef<{ title: string; id: string } | null>('created-task', null);

  const candidates = startCandidates(nowItem, tasks);
  const selection = selectedValue(candidates, picked);
  const task = selectedTask(tasks, selection);
  const steps = openSubSteps(tasks, task?.id);
  const step = steps.some((s) => s.id === stepId) ? stepId : '';
  const options = lengthOptions(task);
  const length = chosenLength(options, pickedMinutes, custom);

  const select = (value: string) => {
    setPicked(value);
    setPickedMinutes(null);
    setStepId('');
  };

  const taskIdFor = async (api: ApiClient): Promise<string> => {
    if (selection !== newTaskValue) return selection;
    const title = newTitle.trim();
    if (created.current?.title !== title) created.current = { title, id: (await api.createTask({ title })).id };
    return created.current.id;
  };

  const start = (event: Event) => {
    event.preventDefault();
    if (length === null || !canStart(length, selection, newTitle)) return;
    return whileBusy(async () => {
      const ok = await runAction(async (api) => {
        const session = await api.startFocus({ taskId: await taskIdFor(api), minutes: length });
        if (step !== '') writeStepChoice(store, { sessionId: session.id, stepId: step });
      });
      if (ok) created.current = null;
    });
  };

  const resume = () =>
    whileBusy(async () => {
      if (!pause) return;
      const request = pause.taskId === null ? { minutes: pause.minutes } : { taskId: pause.taskId, minutes: pause.minutes };
      if (!(await runAction((api) => api.startFocus(request)))) return;
      removePause(store);
      setPause(null);
    });

  const discard = () => {
    removePause(store);
    setPause(null);
  };

  return (
    <>
      {pause && (
        <Card icon="⏸️" title={t.focusPausedTitle} className="focus-paused">
          <p dir="auto">{t.focusPausedLine(pause.title, pause.minutes)}</p>
          <div class="row-actions">
            <button type="button" class="primary" disabled={busy} onClick={resume}>
              {t.focusResume}
            </button>
            <button type="button" class="ghost" onClick={discard}>
              {t.focusDiscardPause}
            </button>
          </div>
        </Card>
      )}
      <Card icon="🎯" title={t.focusBeforeTitle}>
        <form class="focus-form" onSubmit={start}>
          <TaskFields
            candidates={candidates}
            selection={selection}
            onSelect={select}
            newTitle={newTitle}
            onNewTitle={setNewTitle}
            steps={steps}
            step={step}
            onStep={setStepId}
            optionText={optionText}
          />
          <LengthPills
            options={options}
            length={custom === '' ? length : null}
            custom={custom}
            onPick={(minutes) => {
              setPickedMinutes(minutes);
              setCustom('');
            }}
            onCustom={setCustom}
          />
          <button type="submit" class="primary focus-start" disabled={busy || !canStart(length, selection, newTitle)}>
            {t.focusStart(length ?? fallbackMinutes)}
          </button>
        </form>
        <p class="muted focus-hint">{t.focusCompanionHint}</p>
      </Card>
    </>
  );
}

function optionText(candidate: StartCandidate): string {
  if (candidate.kind === 'now') return t.focusNowOption(candidate.title);
  if (candidate.kind === 'new') return t.focusNewTask;
  return candidate.title;
}
