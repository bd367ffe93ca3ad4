import { describe, expect, it } from 'vitest';
import { sampleNowItem, sampleTask } from '../../../../shared/contract/testRecords';
import type { FocusLengthOption } from '../../../../shared/time';
import {
  canStart,
  chosenLength,
  customMinutes,
  lengthOptions,
  selectedTask,
  selectedValue,
  startCandidates,
} from './startForm';

const id = (n: number) => `01HV${String(n).padStart(22, '0')}`;
const report = sampleTask({ id: id(1), title: 'Report', parentId: null });
const step = sampleTask({ id: id(2), title: 'Outline', parentId: id(1) });
const email = sampleTask({ id: id(3), title: 'Email', parentId: null });

describe('start candidates', () => {
  it('put the current task first, then the top-level tasks without it, then a new task', () => {
    const now = sampleNowItem({ kind: 'task', id: id(3), title: 'Email' });
    expect(startCandidates(now, [report, step, email]).map((c) => [c.kind, c.value])).toEqual([
      ['now', id(3)],
      ['task', id(1)],
      ['new', 'new'],
    ]);
  });

  it('offer an event as nothing current', () => {
    const now = sampleNowItem({ kind: 'event', id: id(9) });
    expect(startCandidates(now, [email]).map((c) => c.value)).toEqual([id(3), 'new']);
  });

  it('keep the current task when it is not among the todo tasks, with no task behind it', () => {
    const now = sampleNowItem({ kind: 'task', id: id(8), title: 'Elsewhere' });
    const candidates = startCandidates(now, [report]);
    const value = selectedValue(candidates, null);
    expect(value).toBe(id(8));
    expect(selectedTask([report], value)).toBeNull();
  });

  it.each([
    ['no pick', null, id(1)],
    ['a pick still offered', 'new', 'new'],
    ['a pick gone from the list', id(7), id(1)],
  ])('select with %s', (_case, picked, expected) => {
    expect(selectedValue(startCandidates(null, [report, email]), picked)).toBe(expected);
  });
});

describe('focus lengths', () => {
  const minutes = (estimate: number | null) =>
    lengthOptions(sampleTask({ estimateMin: estimate })).map((o) => (o.estimate ? `${o.minutes}*` : `${o.minutes}`));

  it.each<[number | null, string[]]>([
    [null, ['15', '25', '45']],
    [30, ['30*', '15', '25', '45']],
    [25, ['15', '25*', '45']],
    [240, ['240*', '15', '25', '45']],
    [300, ['15', '25', '45']],
  ])('an estimate of %s offers %j', (estimate, expected) => {
    expect(minutes(estimate)).toEqual(expected);
  });

  it.each([
    ['1', 1],
    ['240', 240],
    [' 50 ', 50],
    ['0', null],
    ['241', null],
    ['2.5', null],
    ['-5', null],
    ['abc', null],
  ])('the typed length %j reads as %s', (text, expected) => {
    expect(customMinutes(text)).toBe(expected);
  });

  const options = lengthOptions(sampleTask({ estimateMin: 30 }));
  it.each<[string, FocusLengthOption[], number | null, string, number | null]>([
    ['nothing picked: the first option', options, null, '', 30],
    ['a picked pill', options, 45, '', 45],
    ['a pick the list no longer offers', options, 50, '', 30],
    ['a typed length wins', options, 45, '60', 60],
    ['an invalid typed length gives none', options, 45, '0', null],
    ['an empty list', [], null, '', 25],
  ])('%s', (_case, list, picked, custom, expected) => {
    expect(chosenLength(list, picked, custom)).toBe(expected);
  });

  it.each([
    [25, id(1), '', true],
    [null, id(1), '', false],
    [25, 'new', '   ', false],
    [25, 'new', 'Tidy up', true],
  ])('start with length %s, selection %s and title %j: %s', (length, selection, title, expected) => {
    expect(canStart(length, selection, title)).toBe(expected);
  });
});
