// The focus start form's choices: what to focus on, which step first and for how long.
import type { NowItem, Task } from '../../../../shared/contract';
import { focusLengthOptions, maxFocusMinutes, type FocusLengthOption } from '../../../../shared/time';

/** The value of the option that starts with a new task. */
export const newTaskValue = 'new';
/** The length shown on the start button while no valid length is chosen. */
export const fallbackMinutes = 25;

export type StartCandidate = { value: string; title: string; kind: 'now' | 'task' | 'new' };

/** The current task first, then the top-level tasks as the server lists them, then a new one. */
export function startCandidates(nowItem: NowItem | null | undefined, todo: readonly Task[]): StartCandidate[] {
  const current = nowItem?.kind === 'task' ? nowItem : null;
  const candidates: StartCandidate[] = [];
  if (current) candidates.push({ value: current.id, title: current.title, kind: 'now' });
  for (const task of todo) {
    if (task.parentId === null && task.id !== current?.id) candidates.push({ value: task.id, title: task.title, kind: 'task' });
  }
  candidates.push({ value: newTaskValue, title: '', kind: 'new' });
  return candidates;
}

/** The user's pick while it is still offered; else the first candidate, which is never none. */
export function selectedValue(candidates: readonly StartCandidate[], picked: string | null): string {
  if (picked !== null && candidates.some((c) => c.value === picked)) return picked;
  return candidates[0]?.value ?? newTaskValue;
}

/** The `todo` task behind a selection; none for a new task or a current item not among them. */
export function selectedTask(todo: readonly Task[], value: string): Task | null {
  return todo.find((task) => task.id === value) ?? null;
}

export function lengthOptions(task: Task | null): FocusLengthOption[] {
  return focusLengthOptions(task?.estimateMin ?? null);
}

/** A typed length: whole minutes from 1 to the longest focus, else none. */
export function customMinutes(text: string): number | null {
  const trimmed = text.trim();
  if (!/^\d+$/.test(trimmed)) return null;
  const minutes = Number(trimmed);
  return minutes >= 1 && minutes <= maxFocusMinutes ? minutes : null;
}

/**
 * The length to start with: a typed one wins while its text is not empty (and may be invalid);
 * else the picked pill while it is offered; else the first option.
 */
export function chosenLength(options: readonly FocusLengthOption[], picked: number | null, customText: string): number | null {
  if (customText !== '') return customMinutes(customText);
  if (picked !== null && options.some((o) => o.minutes === picked)) return picked;
  return options[0]?.minutes ?? fallbackMinutes;
}

export function canStart(length: number | null, selection: string, newTitle: string): boolean {
  if (length === null) return false;
  return selection !== newTaskValue || newTitle.trim() !== '';
}
