// @vitest-environment happy-dom
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { applyLocale } from '../../../../shared/i18n';
import { byText, click } from '../testing/dom';
import { serverForFile } from '../testing/fakeServerProcess';
import { startHarness, type Harness } from '../testing/viewHarness';
import { TodayView } from '.';

const server = serverForFile();
let h: Harness;

beforeAll(() => applyLocale('en'));
afterEach(() => h.close());

/** Today (or tomorrow, once that hour has passed) at a local hour and minute. */
function comingLocal(hours: number, minutes = 0): Date {
  const at = new Date();
  at.setHours(hours, minutes, 0, 0);
  if (at.getTime() <= Date.now()) at.setDate(at.getDate() + 1);
  return at;
}

async function showToday(seed: Record<string, unknown>, serverTime: Date | null, now = new Date(), planSeq = 0) {
  h = await startHarness(server(), seed);
  if (serverTime) await h.control('POST', 'clock', { advanceMs: serverTime.getTime() - Date.now() });
  await h.show((reloadKey) => <TodayView api={h.api} now={now} reloadKey={reloadKey} planSeq={planSeq} />);
}

const applied = async () => (await h.changes()).filter((r) => r.operation === 'applyDayPlan').map((r) => r.body);

describe('today', () => {
  it('marks now between the last past item and the next one, after an all-day item, and gives events no actions', async () => {
    const at = (hours: number, minutes = 0) => {
      const d = comingLocal(0);
      d.setHours(hours, minutes);
      return d.toISOString();
    };
    const now = new Date(at(10));
    await showToday(
      {
        events: [
          { title: 'Holiday', startsAt: at(0), endsAt: at(23), allDay: true },
          { title: 'Stand-up', startsAt: at(9), endsAt: at(9, 15) },
        ],
        tasks: [{ title: 'Write the report', scheduledAt: at(14) }],
      },
      null,
      now,
    );
    const items = [...h.container.querySelectorAll('.timeline > li')];
    expect(items.map((li) => (li.classList.contains('now-marker') ? 'NOW' : li.querySelector('.tl-title span[dir]')?.textContent))).toEqual([
      'Holiday',
      'Stand-up',
      'NOW',
      'Write the report',
    ]);
    expect(items[1]!.querySelector('.tl-time')!.textContent).toMatch(/^09:00 – 09:15$/);
    expect(items[1]!.querySelector('button')).toBeNull();
    expect(items[3]!.querySelector('button[aria-label="Done"]')).not.toBeNull();
  });

  it('applies the plan’s kept blocks with start times only, then drops the plan', async () => {
    await showToday(
      { tasks: [{ title: 'First', estimateMin: 30 }, { title: 'Second', estimateMin: 30 }, { title: 'Third', estimateMin: 30 }] },
      // The server plans from the next half hour: 08:00.
      comingLocal(7, 50),
    );
    await click(byText(h.container, 'button', '🪄 Plan my day'));
    await h.settle();
    const second = byText(h.container, '.plan-title', 'Second').closest('li')!;
    await click(byText(second, 'button', 'Take out'));
    expect(second.classList.contains('removed')).toBe(true);
    await click(byText(h.container, 'button', 'Approve the plan'));
    await h.settle();

    const [body] = (await applied()) as { blocks: { taskId: string; startAt: string }[] }[];
    const ids = h.seeded.ids['tasks']!;
    expect(body!.blocks.map((b) => [b.taskId, new Date(b.startAt).getHours(), new Date(b.startAt).getMinutes()])).toEqual([
      [ids[0], 8, 0],
      [ids[2], 9, 0],
    ]);
    expect(h.container.querySelector('.plan-card')).toBeNull();
  });

  it('makes a plan on its own when one was asked for', async () => {
    await showToday({ tasks: [{ title: 'First', estimateMin: 30 }] }, comingLocal(8), new Date(), 1);
    expect(h.container.querySelector('.plan-card .plan-title')?.textContent).toBe('First');
  });

  it('tells when a task no longer fits today and applies nothing', async () => {
    await showToday({ tasks: [{ title: 'Long one', estimateMin: 60 }] }, comingLocal(23, 40));
    await click(byText(h.container, '.fit-list button', 'Find a time'));
    await h.settle();
    expect(h.container.querySelector('.undo-bar')!.textContent).toBe('No free time left today for this one.');
    expect(await applied()).toEqual([]);
  });
});
