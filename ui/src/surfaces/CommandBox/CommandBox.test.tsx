// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CaptureOutcome } from '../../shared/hub';
import { applyLocale, recordOf } from '../../shared/i18n';
import { deferred } from '../../shared/bridge/testPort';
import { RpcError } from '../../shared/rpc';
import type { CommandHub, ParsedCommand } from '../commands';
import { SignInContext } from '../kit';
import { CommandBox } from './index';

const en = recordOf('en');
let container: HTMLElement;

type Calls = unknown[][];

function recordingHub(answer: (method: string, args: unknown[]) => Promise<unknown> = async () => undefined) {
  const calls: Calls = [];
  const call = (method: string) => (...args: unknown[]) => {
    calls.push([method, ...args]);
    return answer(method, args);
  };
  const hub = {
    nowAction: call('nowAction'),
    openMain: call('openMain'),
    capture: call('capture'),
  } as unknown as CommandHub;
  return { hub, calls };
}

const input = () => container.querySelector('input')!;
const hint = () => container.querySelector('.command-hint')!.textContent;

async function type(text: string) {
  await act(() => {
    input().value = text;
    input().dispatchEvent(new Event('input', { bubbles: true }));
  });
}

async function submit() {
  await act(async () => {
    container.querySelector('form')!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
    await vi.advanceTimersByTimeAsync(0);
  });
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  applyLocale('en');
  container = document.createElement('div');
  document.body.appendChild(container);
});

afterEach(() => {
  render(null, container);
  container.remove();
  applyLocale('he');
  vi.useRealTimers();
});

describe('CommandBox', () => {
  it('shows the examples, then what Enter will do as the line is typed', async () => {
    const { hub } = recordingHub();
    render(<CommandBox hub={hub} className="capture" />, container);
    expect(container.querySelector('form')!.className).toBe('command capture');
    expect(input().getAttribute('aria-describedby')).toBe('command-hint');
    expect(hint()).toBe(`↵ ${en.commandExamples}`);
    await type('focus 25');
    expect(hint()).toBe('↵ Start a 25-minute focus');
    await type('   ');
    expect(hint()).toBe(`↵ ${en.commandExamples}`);
  });

  it('takes its direction from the typed text, the empty line included', async () => {
    const { hub } = recordingHub();
    render(<CommandBox hub={hub} />, container);
    for (const text of ['', 'focus 25', 'פוקוס 25', '']) {
      await type(text);
      expect(input().getAttribute('dir'), JSON.stringify(text)).toBe('auto');
    }
  });

  it('sends nothing for a blank line and says so', async () => {
    const { hub, calls } = recordingHub();
    const onDone = vi.fn();
    render(<CommandBox hub={hub} onDone={onDone} />, container);
    await type('  ');
    await submit();
    expect(hint()).toBe(en.captureEmpty);
    expect(calls).toEqual([]);
    expect(onDone).not.toHaveBeenCalled();
  });

  it('runs a command once, disabled while it runs, then clears the line and reports it done', async () => {
    const pending = deferred<CaptureOutcome>();
    const { hub, calls } = recordingHub(() => pending.promise);
    const onDone = vi.fn<(command: ParsedCommand) => void>();
    render(<CommandBox hub={hub} onDone={onDone} />, container);
    await type('buy milk');
    await submit();
    expect(input().disabled).toBe(true);
    expect(hint()).toBe(en.captureSending);
    await submit();
    expect(calls).toHaveLength(1);
    await act(async () => {
      pending.resolve({ status: 'sent', reply: 'Added to your inbox: buy milk' });
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(input().disabled).toBe(false);
    expect(input().value).toBe('');
    expect(hint()).toBe('Added to your inbox: buy milk');
    expect(onDone).toHaveBeenCalledWith({ kind: 'capture', text: 'buy milk' });
    // The status stays until the line is edited.
    await type('b');
    expect(hint()).toBe(`↵ ${en.cmdCapture}`);
  });

  it('runs a command once for two Enters in the same moment, before any render', async () => {
    const pending = deferred<CaptureOutcome>();
    const { hub, calls } = recordingHub(() => pending.promise);
    render(<CommandBox hub={hub} />, container);
    await type('buy milk');
    await act(() => {
      for (let i = 0; i < 2; i++) container.querySelector('form')!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
    });
    await act(async () => {
      pending.resolve({ status: 'queued' });
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(calls).toHaveLength(1);
  });

  it('leaves the examples, not an empty line, after a command that only opens a view', async () => {
    const { hub, calls } = recordingHub();
    render(<CommandBox hub={hub} />, container);
    await type('/notes');
    await submit();
    expect(calls).toEqual([['openMain', { view: 'notes' }]]);
    expect(hint()).toBe(`↵ ${en.commandExamples}`);
  });

  it('keeps the text and shows the failure when the hub call fails, with the focus back in the box', async () => {
    const { hub } = recordingHub(async () => {
      throw new RpcError('error');
    });
    const onDone = vi.fn();
    render(<CommandBox hub={hub} onDone={onDone} />, container);
    input().focus();
    await type('stop focus');
    await submit();
    expect(hint()).toBe(en.actionFailed);
    expect(input().value).toBe('stop focus');
    expect(input().disabled).toBe(false);
    expect(document.activeElement).toBe(input());
    expect(onDone).not.toHaveBeenCalled();
  });

  it('sends a retried capture under the same key, and an edited one under a new key', async () => {
    let refuse = true;
    const { hub, calls } = recordingHub(async (method) => {
      if (method === 'capture' && refuse) throw new RpcError('network');
      return { status: 'queued' };
    });
    render(<CommandBox hub={hub} />, container);
    await type('call Dana');
    await submit();
    await submit();
    await type('call Dana at 5');
    await submit();
    refuse = false;
    await submit();
    await type('call Dana at 5');
    await submit();
    const keys = calls.map((c) => c[2]);
    expect(calls.map((c) => c[1])).toEqual(['call Dana', 'call Dana', 'call Dana at 5', 'call Dana at 5', 'call Dana at 5']);
    expect(keys[0]).toMatch(/^[0-9a-f-]{36}$/);
    expect(keys[1]).toBe(keys[0]);
    expect(keys[2]).not.toBe(keys[0]);
    expect(keys[3]).toBe(keys[2]);
    // Once taken, the same text again is a new capture.
    expect(keys[4]).not.toBe(keys[3]);
  });

  it('hands a capture on with the sign-in the box was made for', async () => {
    const { hub, calls } = recordingHub(async () => ({ status: 'queued' }));
    const seen = 'https://server.test 01HV00000000000000000000D1';
    render(
      <SignInContext.Provider value={seen}>
        <CommandBox hub={hub} />
      </SignInContext.Provider>,
      container,
    );
    await type('call Dana');
    await submit();
    expect(calls).toEqual([['capture', 'call Dana', expect.any(String), seen]]);
  });

  it('calls onEscape for Escape pressed in the box', async () => {
    const { hub } = recordingHub();
    const onEscape = vi.fn();
    render(<CommandBox hub={hub} onEscape={onEscape} />, container);
    input().dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    input().dispatchEvent(new KeyboardEvent('keydown', { key: 'a', bubbles: true }));
    expect(onEscape).toHaveBeenCalledTimes(1);
  });

  it('hands the input to the owner’s reference', () => {
    const { hub } = recordingHub();
    const ref = { current: null as HTMLInputElement | null };
    render(<CommandBox hub={hub} inputRef={ref} />, container);
    expect(ref.current).toBe(input());
  });
});
