// How long the contract takes to check the answers the hub and views see most often.
import { bench, describe } from 'vitest';
import { parseLiveMessage } from './live';
import { Agenda, NowNext, TaskPage } from './records';
import { AT, sampleNowNext, sampleTask } from './testRecords';

const ULID = (n: number) => `01HV${String(n).padStart(22, '0')}`;

const snapshot = sampleNowNext();
const liveText = JSON.stringify({ type: 'now_next.updated', payload: snapshot, at: AT });
const snapshots = Array.from({ length: 50 }, (_, i) => sampleNowNext({ reason: `r${i}` }));
const agenda = {
  items: Array.from({ length: 50 }, (_, i) => ({
    kind: 'task',
    id: ULID(i),
    title: `Item ${i}`,
    at: AT,
    timing: 'due',
    endsAt: null,
    allDay: false,
    rolledOver: false,
    importance: 'important',
    reminders: [{ id: ULID(100 + i), fireAt: AT, level: 'normal', state: 'pending' }],
  })),
};
const page = { items: Array.from({ length: 50 }, (_, i) => sampleTask({ id: ULID(i) })), nextCursor: null };

describe('contract checks', () => {
  bench('one now/next snapshot', () => {
    NowNext.parse(snapshot);
  });
  bench('50 now/next snapshots', () => {
    for (const s of snapshots) NowNext.parse(s);
  });
  bench('now_next.updated live message (JSON text to event)', () => {
    parseLiveMessage(liveText);
  });
  bench('agenda of 50 items', () => {
    Agenda.parse(agenda);
  });
  bench('task page of 50 tasks', () => {
    TaskPage.parse(page);
  });
});
