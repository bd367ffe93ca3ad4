// Hub states, a recording hub and server answers for the widget page's tests.
import type { ApiClient } from '../../shared/api';
import type { NowNext } from '../../shared/contract';
import type { Hub, HubState } from '../../shared/hub';
import { sampleHubState } from '../../shared/hub/testHubState';
import { initialLiveState, type LiveState } from '../../shared/live/liveState';

export const NOW = new Date('2026-03-05T10:00:00Z');

export function liveState(over: Partial<LiveState> = {}): LiveState {
  return { ...initialLiveState(NOW.getTime(), null), connected: true, downSince: null, ...over };
}

export function hubState(over: Partial<HubState> = {}, live: Partial<LiveState> = {}): HubState {
  return sampleHubState({ locale: 'en', live: liveState(live), ...over });
}

export function snapshot(over: Partial<NowNext> = {}): NowNext {
  return { now: null, next: null, focus: null, openReminder: null, mode: 'normal', reason: '', computedAt: NOW.toISOString(), ...over };
}

type Call = { method: string; args: unknown[] };

/**
 * A hub that records every call and answers with what `answer` gives (a value, or a thrown
 * failure), by default nothing.
 */
export function recordingHub(answer: (method: string, args: unknown[]) => unknown = () => undefined) {
  const calls: Call[] = [];
  const hub = new Proxy(
    {},
    {
      get: (_t, method) =>
        typeof method !== 'string' || method === 'then'
          ? undefined
          : async (...args: unknown[]) => {
              calls.push({ method, args });
              return answer(method, args);
            },
    },
  ) as Hub;
  return { hub, calls };
}

/** A REST client whose operations answer from `answers` by name, recording every call. */
export function recordingApi(answers: Record<string, (...args: unknown[]) => Promise<unknown>>) {
  const calls: Call[] = [];
  const api = new Proxy(
    {},
    {
      get: (_t, method) =>
        typeof method !== 'string' || method === 'then'
          ? undefined
          : (...args: unknown[]) => {
              calls.push({ method, args });
              const respond = answers[method];
              return respond ? respond(...args) : new Promise(() => undefined);
            },
    },
  ) as ApiClient;
  return { api, calls };
}
