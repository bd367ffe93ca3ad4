// @vitest-environment happy-dom
// Every widget re-renders on its page's one-second clock: the cost of one such render, with its
// lists loaded, for each kind at its largest size.
import { h, render } from 'preact';
import { bench, describe } from 'vitest';
import type { AgendaItem } from '../../shared/contract';
import { sampleNowItem, sampleReminder } from '../../shared/contract/testRecords';
import type { WidgetKind } from '../../shared/widgets';
import { cardWidgets } from './cardWidgetPage';
import { NowNextBar } from './NowNextBar';
import { hubState, NOW, recordingApi, recordingHub, snapshot } from './testing';
import { WidgetFrame } from './WidgetFrame';

const ulid = (n: number) => `01HV${String(n).padStart(22, '0')}`;
const at = (minutes: number) => new Date(NOW.getTime() + minutes * 60000).toISOString();

const items: AgendaItem[] = Array.from({ length: 12 }, (_, i) => ({
  kind: (['task', 'event', 'reminder'] as const)[i % 3]!,
  id: ulid(i),
  title: `Item ${i} of the day, with a title long enough to be cut`,
  at: at(i * 30 - 60),
  timing: 'scheduled',
  endsAt: i % 3 === 1 ? at(i * 30) : null,
  allDay: i === 0,
  rolledOver: false,
  importance: null,
  reminders: [],
}));
const session = { id: ulid(100), taskId: ulid(101), title: 'Write the report', startedAt: at(-10), plannedEndAt: at(15), endedAt: null, outcome: null };
const { api } = recordingApi({
  agenda: async () => ({ items }),
  focusCurrent: async () => ({ session, awaitingOutcome: false }),
  reminders: async () => ({ items: Array.from({ length: 8 }, (_, i) => sampleReminder({ id: ulid(200 + i), state: i % 2 ? 'sent' : 'pending', fireAt: at(-i) })) }),
  quickCheckin: async () => ({ mood: 4, energy: 3, at: at(-30) }),
});
const { hub } = recordingHub();
const state = hubState(
  {},
  {
    nowNext: snapshot({
      now: sampleNowItem({ id: ulid(101), title: 'Write the report', startsAt: at(-10), estimateMin: 25 }),
      next: sampleNowItem({ kind: 'event', id: ulid(102), title: 'Dentist', startsAt: at(50), leaveAt: at(20) }),
      focus: { sessionId: session.id, plannedEndAt: session.plannedEndAt, remainingSec: 900 },
    }),
  },
);

function page(kind: WidgetKind, now: Date) {
  if (kind === 'nownext') {
    const idle = async () => undefined;
    return h(NowNextBar, {
      state,
      now,
      size: 'expanded',
      onNowAction: idle,
      onAck: idle,
      onEndFocus: idle,
      onBreakdown: () => undefined,
      onOpenMain: () => undefined,
      onModeChange: () => undefined,
    });
  }
  return h(WidgetFrame, { kind, hub, size: 'expanded' }, h(cardWidgets[kind], { state, hub, api, size: 'expanded', now }));
}

/** A page of the kind with its lists loaded, and a tick that renders it one second later. */
function mounted(kind: WidgetKind) {
  const root = document.createElement('div');
  document.body.appendChild(root);
  let seconds = 0;
  const tick = () => {
    seconds += 1;
    render(page(kind, new Date(NOW.getTime() + seconds * 1000)), root);
  };
  const setup = async () => {
    render(page(kind, NOW), root);
    await new Promise((resolve) => setTimeout(resolve, 100));
  };
  return { tick, setup };
}

describe('one clock tick of a widget, lists loaded', () => {
  for (const kind of ['nownext', 'today', 'focus', 'capture', 'braindump', 'checkin', 'reminder'] as const) {
    const widget = mounted(kind);
    bench(kind, widget.tick, { setup: widget.setup, time: 300 });
  }
});
