import { useState } from 'preact/hooks';
import type { ApiClient } from '../../../../shared/api';
import { taskTitleMax, type Task } from '../../../../shared/contract';
import { dictionary as t } from '../../../../shared/i18n';
import { Card, useDraft, useKeptRef } from '../../../../surfaces/kit';
import { useActionRunner } from '../../frame/actionRunner';
import { useBusy } from '../useBusy';

/** Something too big, written as a new task and split into steps by the server. */
export function BreakdownCard() {
  const { runAction, showNotice } = useActionRunner();
  const { busy, whileBusy } = useBusy();
  const { text, setText, sent } = useDraft('breakdown');
  const [steps, setSteps] = useState<Task[] | null>(null);
  // The task made for a break-down that then failed: a retry of the same text breaks it down again.
  // Kept with the text, so a retry after the view was shown again makes no second task.
  const created = useKeptRef<{ title: string; id: string } | null>('breakdown:task', null);
  const title = text.trim();

  const taskFor = async (api: ApiClient): Promise<string> => {
    if (created.current?.title !== title) created.current = { title, id: (await api.createTask({ title })).id };
    return created.current.id;
  };

  const submit = (event: Event) => {
    event.preventDefault();
    if (title === '') return;
    return whileBusy(async () => {
      let result: Task[] = [];
      const ok = await runAction(async (api) => {
        result = (await api.breakdown(await taskFor(api))).steps;
      });
      if (!ok) {
        showNotice(t.breakdownUnavailable);
        return;
      }
      created.current = null;
      setSteps(result);
      sent(title);
    });
  };

  return (
    <Card icon="✂️" title={t.breakCardTitle}>
      <p class="muted card-line">{t.breakCardLine}</p>
      <form class="inline-input" onSubmit={submit}>
        <input
          type="text"
          dir="auto"
          value={text}
          maxLength={taskTitleMax}
          placeholder={t.breakCardPlaceholder}
          aria-label={t.breakCardTitle}
          onInput={(event) => setText(event.currentTarget.value)}
        />
        <button type="submit" class="primary icon-square" aria-label={t.btnBreakdown} disabled={busy || title === ''}>
          {busy ? '…' : <span class="flip-rtl">➜</span>}
        </button>
      </form>
      {steps && (
        <ol class="steps">
          {steps.map((step, i) => (
            <li key={step.id}>
              <span class="step-n" aria-hidden="true">
                {i + 1}
              </span>
              <span dir="auto">{step.title}</span>
              {step.estimateMin !== null && <span class="chip ltr">{t.minutes(step.estimateMin)}</span>}
            </li>
          ))}
        </ol>
      )}
    </Card>
  );
}
