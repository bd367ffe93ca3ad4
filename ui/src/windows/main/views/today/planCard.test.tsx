// @vitest-environment happy-dom
// The plan card asked for a plan twice: the newer request's answer is what shows, whichever
// arrives last, and the card works until that one is in.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { DayPlan } from '../../../../shared/contract';
import { ID } from '../../../../shared/contract/testRecords';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { byText, click } from '../testing/dom';
import { deferred, stubbedView, type Deferred, type Stubbed } from '../testing/stubbedView';
import { PlanCard } from './planCard';

const en = recordOf('en');

let view: Stubbed;
beforeEach(() => {
  applyLocale('en');
  localStorage.clear();
});
afterEach(() => {
  view.unmount();
  applyLocale('he');
});

const planOf = (title: string): DayPlan => ({ energy: 'medium', blocks: [{ taskId: ID.task, title, estimateMin: null, startAt: '2026-03-02T12:00:00Z' }] });

describe('the plan card asked twice, by its button and then by the hub', () => {
  const planButton = () => view.container.querySelector<HTMLButtonElement>('.plan-cta button');
  const shownPlan = () => view.container.querySelector('.plan-card .plan-title')?.textContent ?? null;

  async function askedTwice() {
    const answers: Deferred<DayPlan>[] = [];
    view = stubbedView({
      dayPlan: () => {
        const answer = deferred<DayPlan>();
        answers.push(answer);
        return answer.promise;
      },
    });
    await view.show(({ api }) => <PlanCard api={api} planSeq={0} />);
    await click(byText(view.container, 'button', `🪄 ${en.planButton}`));
    // The command box's "plan my day": the shell raises the plan request number.
    await view.show(({ api }) => <PlanCard api={api} planSeq={1} />);
    expect(answers).toHaveLength(2);
    return answers;
  }

  it('shows the newer plan when the older answer comes last', async () => {
    const [older, newer] = await askedTwice();
    newer!.resolve(planOf('Newer'));
    await view.settle();
    older!.resolve(planOf('Older'));
    await view.settle();
    expect(shownPlan()).toBe('Newer');
  });

  it.each([
    ['answers', (older: Deferred<DayPlan>) => older.resolve(planOf('Older'))],
    ['fails', (older: Deferred<DayPlan>) => older.reject(new Error('network'))],
  ])('keeps working when the older request %s first, until the newer answer is in', async (_case, endOlder) => {
    const [older, newer] = await askedTwice();
    endOlder(older!);
    await view.settle();
    const working = () => [shownPlan(), planButton()?.disabled, planButton()?.textContent, view.container.querySelector('.plan-cta .error')];
    expect(working()).toEqual([null, true, en.planWorking, null]);
    newer!.resolve(planOf('Newer'));
    await view.settle();
    expect(shownPlan()).toBe('Newer');
  });
});
