// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Mode, NowActionRequest } from '../../../shared/contract';
import { sampleNowItem } from '../../../shared/contract/testRecords';
import type { HubState } from '../../../shared/hub';
import { selectLocale } from '../../../shared/i18n';
import { RpcError } from '../../../shared/rpc';
import { hubState, NOW, snapshot } from '../testing';
import { NowNextBar } from '.';

let root: HTMLElement;
let failWith: RpcError | null;
let sent: NowActionRequest[];
let modes: Mode[];
let opened: number;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  root = document.createElement('div');
  document.body.appendChild(root);
  selectLocale('en');
  failWith = null;
  sent = [];
  modes = [];
  opened = 0;
});

afterEach(() => {
  render(null, root);
  root.remove();
  selectLocale('he');
  vi.useRealTimers();
});

const task = sampleNowItem({ title: 'Write the report', startsAt: null, estimateMin: null });
const withTask = (live = {}) => hubState({}, { nowNext: snapshot({ now: task, next: sampleNowItem({ kind: 'event', title: 'Dentist', startsAt: null }) }), ...live });

const show = (state: HubState) =>
  act(() =>
    render(
      <NowNextBar
        state={state}
        now={NOW}
        onNowAction={async (body) => {
          sent.push(body);
          if (failWith) throw failWith;
        }}
        onAck={async () => undefined}
        onEndFocus={async () => undefined}
        onBreakdown={() => undefined}
        onOpenMain={() => void (opened += 1)}
        onModeChange={(mode) => void modes.push(mode)}
      />,
      root,
    ),
  );
const buttons = () => [...root.querySelectorAll<HTMLButtonElement>('.buttons button')];
const press = (text: string) =>
  act(async () => {
    buttons().find((b) => b.textContent === text)!.click();
  });
const next = () => root.querySelector('.next')!.textContent;
const later = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });

describe('the now/next bar', () => {
  it('offers the sign-in link alone while not signed in, which opens the main window', async () => {
    await show(hubState({ paired: false }));
    expect(root.querySelector('.widget')!.textContent).toBe('Not signed in · click to sign in');
    await act(() => root.querySelector<HTMLButtonElement>('.link')!.click());
    expect(opened).toBe(1);
  });

  it('replaces its buttons by the snooze choices, and after one is sent the usual buttons return', async () => {
    await show(withTask());
    await press('⏰');
    expect(buttons().map((b) => b.textContent)).toEqual(['15 min', '1 hour', 'Tomorrow']);
    await press('1 hour');
    expect(sent).toEqual([{ action: 'snooze', preset: '1h' }]);
    expect(buttons().map((b) => b.textContent)).toEqual(['✓', '⏰', '🎯', '⏭']);
  });

  it('sets the next item’s title apart in its own direction, the one part that gives way when room is short', async () => {
    await show(withTask());
    const title = root.querySelector('.next .next-fits');
    expect([title?.tagName, title?.getAttribute('dir'), title?.textContent]).toEqual(['BDI', 'auto', 'Dentist']);
  });

  it('shows nothing after a conflict', async () => {
    failWith = new RpcError('conflict');
    await show(withTask());
    await press('✓');
    expect(next()).toBe('Next: Dentist');
  });

  it('shows a failure for 4000 ms, and a second failure meanwhile does not lengthen it', async () => {
    failWith = new RpcError('network');
    await show(withTask());
    await press('✓');
    expect(next()).toBe('That didn’t work, trying again in a moment');
    await later(3000);
    await press('⏭');
    await later(999);
    expect(next()).toBe('That didn’t work, trying again in a moment');
    await later(1);
    expect(next()).toBe('Next: Dentist');
  });

  it('runs one action at a time, with every button disabled meanwhile', async () => {
    let finish: () => void = () => undefined;
    render(null, root);
    await act(() =>
      render(
        <NowNextBar
          state={withTask()}
          now={NOW}
          onNowAction={(body) => {
            sent.push(body);
            return new Promise<void>((resolve) => (finish = resolve));
          }}
          onAck={async () => undefined}
          onEndFocus={async () => undefined}
          onBreakdown={() => undefined}
          onOpenMain={() => undefined}
          onModeChange={() => undefined}
        />,
        root,
      ),
    );
    await press('✓');
    expect(buttons().every((b) => b.disabled)).toBe(true);
    expect(root.querySelector<HTMLButtonElement>('.title')!.disabled).toBe(false);
    buttons()[3]!.disabled = false;
    await press('⏭');
    expect(sent).toEqual([{ action: 'done' }]);
    await act(async () => finish());
    expect(buttons().some((b) => b.disabled)).toBe(false);
  });

  it('reports its mode when shown and when it changes, not at every state', async () => {
    await show(withTask());
    await show(withTask({ changes: 3 }));
    await show(hubState({}, { nowNext: snapshot({ mode: 'approaching' }) }));
    expect(modes).toEqual(['normal', 'approaching']);
  });

  it('makes a new root at each pulse, keeping its open choices', async () => {
    await show(withTask());
    await press('🎯');
    const first = root.querySelector('.widget');
    await show(withTask({ pulse: 1 }));
    expect(root.querySelector('.widget')).not.toBe(first);
    expect(buttons().map((b) => b.textContent)).toEqual(['15 min', '25 min', '45 min']);
  });

  it('carries its mode and size as classes, and marks its rows for dragging', async () => {
    await show(hubState({ opacity: 0.6 }, { nowNext: snapshot({ mode: 'approaching', now: task }) }));
    const widget = root.querySelector<HTMLElement>('.widget')!;
    expect(widget.className).toBe('widget mode-approaching size-medium');
    expect([...root.querySelectorAll('[data-drag-region]')].map((e) => e.className)).toEqual(['widget mode-approaching size-medium', 'row top', 'row bottom', 'next']);
  });
});
