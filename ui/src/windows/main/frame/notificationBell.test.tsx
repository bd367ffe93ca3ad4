// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiClient, type FetchFn } from '../../../shared/api';
import { sampleReminder } from '../../../shared/contract/testRecords';
import { applyLocale } from '../../../shared/i18n';
import { ActionRunnerProvider } from './actionRunner';
import { NotificationBell } from './notificationBell';
import { unusedHub } from '../views/testing/unusedHub';

const now = new Date('2024-03-01T10:00:00Z');
const reminders = [
  sampleReminder({ id: '01HV000000000000000000000A', message: 'Older critical', level: 'critical', state: 'escalating', fireAt: '2024-03-01T08:00:00Z' }),
  sampleReminder({ id: '01HV000000000000000000000B', message: 'Newer important', level: 'important', state: 'sent', fireAt: '2024-03-01T09:00:00Z', targetType: 'event' }),
  sampleReminder({ id: '01HV000000000000000000000C', message: 'Not yet', state: 'pending', fireAt: '2024-03-01T12:00:00Z' }),
];

let container: HTMLElement;
let requests: { method: string; path: string; body: unknown }[];
let started: number;

const fetch: FetchFn = async (url, init) => {
  const path = url.replace('http://srv.test/api/v1', '');
  requests.push({ method: init.method, path, body: init.body === undefined ? undefined : JSON.parse(init.body) });
  if (path.startsWith('/reminders?')) return { status: 200, text: async () => JSON.stringify({ items: reminders }) };
  if (path === '/focus') {
    const session = { id: '01HV0000000000000000000004', taskId: null, title: null, startedAt: now.toISOString(), plannedEndAt: now.toISOString(), endedAt: null, outcome: null };
    return { status: 201, text: async () => JSON.stringify(session) };
  }
  return { status: 200, text: async () => JSON.stringify(reminders[0]) };
};

const settle = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(0);
  });
const button = (text: string) => [...container.querySelectorAll('button')].find((b) => b.textContent === text)!;

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  vi.setSystemTime(now);
  applyLocale('en');
  requests = [];
  started = 0;
  container = document.createElement('div');
  document.body.appendChild(container);
  const api = new ApiClient('http://srv.test', 't', fetch);
  act(() => {
    render(
      <ActionRunnerProvider api={api} hub={unusedHub} snoozeShortMin={15} onChanged={() => undefined}>
        <NotificationBell api={api} now={now} reloadKey={0} onStarted={() => (started += 1)} />
      </ActionRunnerProvider>,
      container,
    );
  });
  await settle();
});

afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
  vi.useRealTimers();
});

describe('NotificationBell', () => {
  it('counts the fired reminders and lists them critical first', async () => {
    const bell = container.querySelector<HTMLButtonElement>('.notif-bell')!;
    expect(bell.getAttribute('aria-label')).toBe('2 reminders waiting');
    expect(container.querySelector('.notif-count')?.textContent).toBe('2');
    act(() => bell.click());
    expect([...container.querySelectorAll('.notif-message')].map((m) => m.textContent)).toEqual(['Older critical', 'Newer important']);
    expect(document.activeElement?.textContent).toBe('Done');
    // Only a reminder on a task can start a focus session.
    expect([...container.querySelectorAll('.notif-item')].map((i) => i.textContent?.includes('Start'))).toEqual([true, false]);
  });

  it('acknowledges, snoozes and starts through the action runner', async () => {
    act(() => container.querySelector<HTMLButtonElement>('.notif-bell')!.click());
    act(() => button('Done').click());
    await settle();
    act(() => container.querySelector<HTMLButtonElement>('.notif-item [aria-label="Snooze"]')!.click());
    act(() => button('1 hour').click());
    await settle();
    act(() => button('Start').click());
    await settle();
    const changes = requests.filter((r) => r.method === 'POST');
    expect(changes).toEqual([
      { method: 'POST', path: `/reminders/${reminders[0]!.id}/ack`, body: { action: 'done' } },
      { method: 'POST', path: `/reminders/${reminders[0]!.id}/ack`, body: { action: 'snooze', preset: '1h' } },
      { method: 'POST', path: `/reminders/${reminders[0]!.id}/ack`, body: { action: 'on_my_way' } },
      { method: 'POST', path: '/focus', body: { taskId: reminders[0]!.targetId } },
    ]);
    expect(started).toBe(1);
  });

  it('keeps the reschedule save disabled for a time past or more than a week ahead', () => {
    act(() => container.querySelector<HTMLButtonElement>('.notif-bell')!.click());
    act(() => button('Reschedule').click());
    const input = container.querySelector<HTMLInputElement>('input[type="datetime-local"]')!;
    const type = (value: string) =>
      act(() => {
        input.value = value;
        input.dispatchEvent(new Event('input', { bubbles: true }));
      });
    const local = (ms: number) => {
      const d = new Date(now.getTime() + ms);
      const two = (n: number) => String(n).padStart(2, '0');
      return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}T${two(d.getHours())}:${two(d.getMinutes())}`;
    };
    const save = () => button('Save');
    expect(save().disabled).toBe(false);
    type(local(-3600000));
    expect(save().disabled).toBe(true);
    type(local(8 * 86400000));
    expect(save().disabled).toBe(true);
    type(local(6 * 86400000));
    expect(save().disabled).toBe(false);
  });

  it('closes on Escape and gives the focus back to the bell', () => {
    const bell = container.querySelector<HTMLButtonElement>('.notif-bell')!;
    act(() => bell.click());
    act(() => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    });
    expect(container.querySelector('.notif-panel')).toBeNull();
    expect(document.activeElement).toBe(bell);
  });
});
