import { afterEach, describe, expect, it } from 'vitest';
import type { CaptureOutcome, MainRequestFields, SignInName } from '../../shared/hub';
import { applyLocale, recordOf } from '../../shared/i18n';
import { RpcError, type RpcErrorCode } from '../../shared/rpc';
import type { NowActionRequest } from '../../shared/contract';
import { commandHint } from './commandHint';
import type { ParsedCommand } from './parseCommand';
import { runCommand, type CommandHub } from './runCommand';

type Call = [string, ...unknown[]];

/** A hub that records its calls; each method fails with the code given for it. */
function fakeHub(options: { fail?: Partial<Record<keyof CommandHub, RpcErrorCode>>; outcome?: CaptureOutcome } = {}) {
  const calls: Call[] = [];
  const answer = async <T>(method: keyof CommandHub, value: T, ...args: unknown[]): Promise<T> => {
    calls.push([method, ...args]);
    const code = options.fail?.[method];
    if (code) throw new RpcError(code);
    return value;
  };
  const hub: CommandHub = {
    nowAction: (body: NowActionRequest) => answer('nowAction', undefined, body),
    openMain: (request: MainRequestFields) => answer('openMain', undefined, request),
    capture: (text: string, key?: string, typedUnder?: SignInName) => answer('capture', options.outcome ?? { status: 'queued' }, text, key, typedUnder),
  };
  return { hub, calls };
}

const en = recordOf('en');

afterEach(() => applyLocale('he'));

describe('runCommand', () => {
  it.each<[ParsedCommand, Call[], string]>([
    [{ kind: 'focus', minutes: 25 }, [['nowAction', { action: 'start_focus', minutes: 25 }]], en.cmdFocusStarted],
    [{ kind: 'focus', minutes: null }, [['nowAction', { action: 'start_focus' }]], en.cmdFocusStarted],
    [{ kind: 'stopFocus' }, [['nowAction', { action: 'stop_focus' }]], en.cmdFocusStopped],
    [{ kind: 'plan' }, [['openMain', { view: 'today', plan: true }]], ''],
    [{ kind: 'open', view: 'inbox' }, [['openMain', { view: 'inbox' }]], ''],
    [{ kind: 'ask', text: 'what now?' }, [['openMain', { view: 'coach', ask: 'what now?' }]], ''],
    [{ kind: 'capture', text: 'buy milk' }, [['capture', 'buy milk', undefined, undefined]], en.captureQueued],
  ])('runs %j through the hub', async (command, calls, status) => {
    applyLocale('en');
    const fake = fakeHub();
    await expect(runCommand(fake.hub, command)).resolves.toBe(status);
    expect(fake.calls).toEqual(calls);
  });

  it("gives the server's reply for a capture that was sent", async () => {
    const fake = fakeHub({ outcome: { status: 'sent', reply: 'Added to your inbox: buy milk' } });
    await expect(runCommand(fake.hub, { kind: 'capture', text: 'buy milk' })).resolves.toBe('Added to your inbox: buy milk');
  });

  it('hands an earlier attempt’s key and the sign-in it was typed under on with the capture', async () => {
    const fake = fakeHub();
    const typedUnder: SignInName = 'https://server.test 01HV00000000000000000000D1';
    await runCommand(fake.hub, { kind: 'capture', text: 'buy milk' }, { captureKey: 'k-1', typedUnder });
    expect(fake.calls).toEqual([['capture', 'buy milk', 'k-1', typedUnder]]);
  });

  it.each<RpcErrorCode>(['not_found', 'conflict'])('opens the focus view when starting focus fails with %s', async (code) => {
    applyLocale('en');
    const fake = fakeHub({ fail: { nowAction: code } });
    await expect(runCommand(fake.hub, { kind: 'focus', minutes: 25 })).resolves.toBe(en.cmdFocusChoose);
    expect(fake.calls).toEqual([
      ['nowAction', { action: 'start_focus', minutes: 25 }],
      ['openMain', { view: 'focus' }],
    ]);
  });

  it.each<[ParsedCommand, Partial<Record<keyof CommandHub, RpcErrorCode>>, RpcErrorCode]>([
    [{ kind: 'focus', minutes: null }, { nowAction: 'network' }, 'network'],
    [{ kind: 'focus', minutes: null }, { nowAction: 'error' }, 'error'],
    [{ kind: 'focus', minutes: null }, { nowAction: 'conflict', openMain: 'network' }, 'network'],
    [{ kind: 'stopFocus' }, { nowAction: 'conflict' }, 'conflict'],
    [{ kind: 'plan' }, { openMain: 'error' }, 'error'],
    [{ kind: 'open', view: 'notes' }, { openMain: 'network' }, 'network'],
    [{ kind: 'ask', text: 'why?' }, { openMain: 'error' }, 'error'],
    [{ kind: 'capture', text: 'refused for good' }, { capture: 'error' }, 'error'],
  ])('passes the failure of %j on (%j)', async (command, fail, code) => {
    const fake = fakeHub({ fail });
    await expect(runCommand(fake.hub, command)).rejects.toEqual(new RpcError(code));
  });
});

describe('commandHint', () => {
  it.each<[ParsedCommand, string]>([
    [{ kind: 'focus', minutes: 25 }, 'Start a 25-minute focus'],
    [{ kind: 'focus', minutes: null }, 'Start a focus session'],
    [{ kind: 'stopFocus' }, en.cmdStopFocus],
    [{ kind: 'plan' }, en.cmdPlan],
    [{ kind: 'open', view: 'braindump' }, 'Open Brain Dump'],
    [{ kind: 'ask', text: 'x?' }, en.cmdAsk],
    [{ kind: 'capture', text: 'x' }, en.cmdCapture],
  ])('reads %j as %j', (command, hint) => {
    applyLocale('en');
    expect(commandHint(command)).toBe(hint);
  });

  it('follows the page language', () => {
    expect(commandHint({ kind: 'open', view: 'settings' })).toBe('לפתוח: הגדרות');
  });
});
