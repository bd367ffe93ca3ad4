import { describe, expect, it } from 'vitest';
import { sampleTask } from '../../../shared/contract/testRecords';
import { focusProgress, openSubSteps, parsePauseRecord, pauseRecord, pickById } from './focus';

const start = '2026-03-05T10:00:00Z';
const plus = (minutes: number) => new Date(Date.parse(start) + minutes * 60000);

describe('focusProgress', () => {
  it.each([
    ['10 minutes into 25', start, plus(25).toISOString(), plus(10), 900, 0.4],
    ['after the planned end', start, plus(25).toISOString(), plus(30), 0, 1],
    ['before the start', start, plus(20).toISOString(), plus(-5), 1500, -0.25],
    ['an end equal to the start (1 ms long)', start, start, plus(-1), 60, -59999],
    ['half a second left rounds up', start, plus(1).toISOString(), new Date(plus(1).getTime() - 500), 1, 1 - 500 / 60000],
  ])('%s', (_case, from, to, now, remainingSec, fraction) => {
    const progress = focusProgress(from, to, now);
    expect(progress.remainingSec).toBe(remainingSec);
    expect(progress.fraction).toBeCloseTo(fraction, 9);
  });
});

describe('openSubSteps', () => {
  const parent = '01HV00000000000000000000PA';
  const step = (id: string, over: Parameters<typeof sampleTask>[0] = {}) => sampleTask({ id, parentId: parent, ...over });
  const tasks = [
    step('01HV00000000000000000000S3', { createdAt: '2026-03-05T09:00:00+02:00' }),
    step('01HV00000000000000000000S2', { createdAt: '2026-03-05T08:00:00Z' }),
    step('01HV00000000000000000000S1', { createdAt: '2026-03-05T08:00:00Z' }),
    step('01HV00000000000000000000SD', { status: 'done' }),
    step('01HV00000000000000000000SX', { status: 'dropped' }),
    sampleTask({ id: '01HV00000000000000000000OT', parentId: '01HV00000000000000000000ZZ' }),
  ];

  it('lists the open children by creation, equal times by id', () => {
    expect(openSubSteps(tasks, parent).map((t) => t.id.slice(-2))).toEqual(['S3', 'S1', 'S2']);
  });

  it.each([null, undefined, ''])('gives nothing without a parent id (%s)', (id) => {
    expect(openSubSteps(tasks, id)).toEqual([]);
  });
});

describe('pickById', () => {
  const items = [{ id: 'a' }, { id: 'b' }];
  it.each([
    ['b', 'b'],
    ['missing', 'a'],
    [null, 'a'],
  ])('%s → %s', (id, picked) => {
    expect(pickById(items, id)?.id).toBe(picked);
  });
  it('gives none for no items', () => expect(pickById([], 'a')).toBeUndefined());
});

describe('pause records', () => {
  it.each([
    [61, 2],
    [60, 1],
    [0, 1],
    [-30, 1],
    [1499, 25],
  ])('pauseRecord of %s seconds keeps %s minutes', (seconds, minutes) => {
    expect(pauseRecord(seconds, 'id', 'title')).toEqual({ taskId: 'id', title: 'title', minutes });
  });

  it.each([
    ['nothing', null, null],
    ['empty text', '', null],
    ['text that is not JSON', '{minutes', null],
    ['JSON null', 'null', null],
    ['minutes as text', '{"minutes":"20"}', null],
    ['minutes below one', '{"minutes":0.5}', null],
    ['no minutes', '{"taskId":"t"}', null],
    ['only minutes, over the cap', '{"minutes":300}', { taskId: null, title: null, minutes: 240 }],
    ['a half rounds up', '{"minutes":12.5,"taskId":"t","title":"Write"}', { taskId: 't', title: 'Write', minutes: 13 }],
    ['fields of the wrong type', '{"minutes":1,"taskId":7,"title":false}', { taskId: null, title: null, minutes: 1 }],
  ])('parsePauseRecord of %s', (_case, text, expected) => {
    expect(parsePauseRecord(text)).toEqual(expected);
  });

  it('reads back what it wrote', () => {
    expect(parsePauseRecord(JSON.stringify(pauseRecord(125, null, 'Report')))).toEqual({ taskId: null, title: 'Report', minutes: 3 });
  });
});
