// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ApiError, NetworkError } from '../../../../shared/api';
import type { BreakdownProposal } from '../../../../shared/contract';
import { applyLocale, recordOf } from '../../../../shared/i18n';
import { byText, click } from '../testing/dom';
import { deferred, stubbedView, type Stubbed } from '../testing/stubbedView';
import { BreakdownPanel } from './index';

const en = recordOf('en');
const id = (n: number) => `01HV${String(n).padStart(22, '0')}`;
const request = { taskId: id(1), title: 'Move house' };
const proposal: BreakdownProposal = {
  proposalId: id(8),
  taskId: id(1),
  title: 'Move house',
  steps: [
    { title: 'Book the van', estimateMin: 15 },
    { title: 'Pack the books', estimateMin: null },
  ],
};

let view: Stubbed;
let closed: number;
beforeEach(() => {
  applyLocale('en');
  closed = 0;
});
afterEach(() => {
  view.unmount();
  applyLocale('he');
});

/** Shows the panel; `closing` is the hub letting the request go, at once unless given. */
const show = (closing: Promise<void> = Promise.resolve()) =>
  view.show(({ api }) => (
    <BreakdownPanel
      api={api}
      request={request}
      onClose={() => {
        closed += 1;
        return closing;
      }}
    />
  ));
const panelText = () => view.container.querySelector('.breakdown-panel')?.textContent ?? '';

describe('the breakdown panel', () => {
  it.each([
    ['a task that already has steps', () => new ApiError(409, 'already_broken_down', 'Has steps'), en.breakdownAlready],
    ['a server that cannot', () => new ApiError(503, 'unavailable', 'Busy'), en.breakdownUnavailable],
    ['no answer', () => new NetworkError(new Error('timed out')), en.breakdownUnavailable],
  ])('says so for %s, and closes with cancel', async (_case, failure, line) => {
    view = stubbedView({ breakdownProposal: () => Promise.reject(failure()) });
    await show();
    expect(panelText()).toContain(line);
    await click(byText(view.container, 'button', en.cancel));
    expect(closed).toBe(1);
  });

  it('accepts the proposal through the action runner and then closes', async () => {
    view = stubbedView({ breakdownProposal: () => proposal, decideBreakdown: () => ({ accepted: true, result: null }) });
    await show();
    expect([...view.container.querySelectorAll('li')].map((li) => li.textContent)).toEqual(['Book the van · 15 min', 'Pack the books']);
    await click(byText(view.container, 'button', en.btnBreakdownAccept));
    await view.settle();
    expect(view.calls.map((c) => [c.name, ...c.args])).toEqual([
      ['breakdownProposal', id(1)],
      ['decideBreakdown', id(8), true],
    ]);
    expect(closed).toBe(1);
  });

  it('only closes when declined while the proposal is still on its way', async () => {
    view = stubbedView({ breakdownProposal: () => deferred<BreakdownProposal>().promise });
    await show();
    expect(panelText()).toContain(en.breakdownWorking);
    await click(byText(view.container, 'button', en.cancel));
    expect(closed).toBe(1);
    expect(view.calls.map((c) => c.name)).toEqual(['breakdownProposal']);
  });

  it.each([
    [en.btnBreakdownAccept, true],
    [en.btnBreakdownDecline, false],
  ])('decides once when %s is clicked again before the hub has closed the panel', async (text, accepted) => {
    view = stubbedView({ breakdownProposal: () => proposal, decideBreakdown: () => ({ accepted, result: null }) });
    const closing = deferred<void>();
    await show(closing.promise);
    await click(byText(view.container, 'button', text));
    await view.settle();
    await click(byText(view.container, 'button', text));
    await view.settle();
    expect(view.calls.filter((c) => c.name === 'decideBreakdown').map((c) => c.args)).toEqual([[id(8), accepted]]);
    expect(closed).toBe(1);
    closing.resolve();
  });
});
