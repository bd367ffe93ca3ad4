// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ApiError } from '../../../../shared/api';
import type { BreakdownResult } from '../../../../shared/contract';
import { sampleTask } from '../../../../shared/contract/testRecords';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { type } from '../testing/dom';
import { stubbedView, submit, type Stubbed } from '../testing/stubbedView';
import { BreakdownCard } from './breakdownCard';

const en = recordOf('en');
const id = (n: number) => `01HV${String(n).padStart(22, '0')}`;

let view: Stubbed;
beforeEach(() => applyLocale('en'));
afterEach(() => {
  view.unmount();
  applyLocale('he');
});

describe('the break-it-down card', () => {
  it('keeps the task a failed break-down made, and retries only the break-down while the text is unchanged', async () => {
    let made = 0;
    let fail = true;
    const result = (): BreakdownResult => ({
      parent: sampleTask({ id: id(1) }),
      steps: [sampleTask({ id: id(2), title: 'Empty one drawer', estimateMin: 10 }), sampleTask({ id: id(3), title: 'Sort the papers', estimateMin: null })],
      groupId: id(9),
    });
    view = stubbedView({
      createTask: () => sampleTask({ id: id(++made) }),
      breakdown: () => (fail ? Promise.reject(new ApiError(503, 'unavailable', 'Busy')) : result()),
    });
    await view.show(() => <BreakdownCard />);
    const input = view.container.querySelector<HTMLInputElement>('input')!;
    const form = view.container.querySelector<HTMLFormElement>('form')!;
    await type(input, 'Clean the study');
    await submit(form);
    await view.settle();
    expect(view.bar()).toBe(en.breakdownUnavailable);
    expect(input.value).toBe('Clean the study');

    fail = false;
    await submit(form);
    await view.settle();
    expect(view.calls.map((c) => [c.name, c.args[0]])).toEqual([
      ['createTask', { title: 'Clean the study' }],
      ['breakdown', id(1)],
      ['breakdown', id(1)],
    ]);
    expect([...view.container.querySelectorAll('.steps li')].map((li) => li.textContent)).toEqual(['1Empty one drawer10 min', '2Sort the papers']);
    expect(input.value).toBe('');

    await type(input, 'Clean the study');
    fail = true;
    await submit(form);
    await view.settle();
    await type(input, 'Clean the garage');
    await submit(form);
    await view.settle();
    expect(view.calls.slice(3).map((c) => [c.name, c.args[0]])).toEqual([
      ['createTask', { title: 'Clean the study' }],
      ['breakdown', id(2)],
      ['createTask', { title: 'Clean the garage' }],
      ['breakdown', id(3)],
    ]);
  });
});
