// @vitest-environment happy-dom
import { render } from 'preact';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Reminder } from '../../../shared/contract';
import { sampleReminder } from '../../../shared/contract/testRecords';
import { applyLocale } from '../../../shared/i18n';
import { ReminderChip } from './reminderChip';

const now = new Date('2024-03-01T08:00:00');
const fireAt = new Date('2024-03-01T15:30:00').toISOString();

let container: HTMLElement;
beforeEach(() => {
  applyLocale('en');
  container = document.createElement('div');
});
afterEach(() => applyLocale('he'));

function chip(reminder: Reminder, rowTime: string | null) {
  render(<ReminderChip reminder={reminder} now={now} rowTime={rowTime} open={false} onToggle={() => undefined} />, container);
  return container.querySelector('button')!;
}

describe('ReminderChip', () => {
  it.each([
    ['a fired reminder waits for an answer', sampleReminder({ state: 'sent', fireAt }), fireAt, '🔔 Waiting for an answer'],
    ['a pending one at the row’s own time shows the bell alone', sampleReminder({ state: 'pending', fireAt }), fireAt, '🔔'],
    ['a pending one at another time says when', sampleReminder({ state: 'pending', fireAt }), null, '🔔 Today 15:30'],
  ])('%s', (_case, reminder, rowTime, text) => {
    expect(chip(reminder, rowTime).textContent).toBe(text);
  });

  it('names the time and the level', () => {
    const button = chip(sampleReminder({ state: 'pending', level: 'critical', fireAt }), null);
    expect(button.getAttribute('aria-label')).toBe('Reminder Today 15:30 · Urgent');
    expect(button.className).toBe('bell level-critical');
  });
});
