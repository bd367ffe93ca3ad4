// A view rendered as the shell renders it - the action runner and navigation around it - over a
// stubbed REST client and hub whose calls the test answers, one by one where it matters.
import { render, type ComponentChildren } from 'preact';
import { useMemo, useState } from 'preact/hooks';
import { act } from 'preact/test-utils';
import type { ApiClient, ApiOperation } from '../../../../shared/api';
import type { Hub, HubMethods, HubState, ViewName } from '../../../../shared/hub';
import { sampleHubState } from '../../../../shared/hub/testHubState';
import { initialLiveState, type LiveState } from '../../../../shared/live/liveState';
import { KeepScope, ReloadWatch, ReloadWatchContext } from '../../../../surfaces/kit';
import { ActionRunnerProvider } from '../../frame/actionRunner';
import { NavigationContext } from '../../frame/navigation';

export type Deferred<T> = { promise: Promise<T>; resolve: (value: T) => void; reject: (failure: unknown) => void };

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (failure: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

/** A signed-in hub's state with the given live fields. */
export function hubStateWith(live: Partial<LiveState> = {}): HubState {
  return sampleHubState({
    serverUrl: 'http://srv.test',
    live: { ...initialLiveState(0, null), connected: true, downSince: null, ...live },
    locale: 'en',
  });
}

type Answers<Methods> = { [K in keyof Methods]?: (...args: never[]) => unknown };

/** Calls by name with their arguments, in order. */
export type CallLog = { name: string; args: unknown[] }[];

function stub<T>(answers: Record<string, ((...args: never[]) => unknown) | undefined>, log: CallLog): T {
  return new Proxy({} as Record<string, unknown>, {
    get(_target, name) {
      if (typeof name !== 'string' || name === 'then') return undefined;
      return (...args: unknown[]) => {
        log.push({ name, args });
        const answer = answers[name];
        if (!answer) return Promise.reject(new Error(`unexpected call ${name}`));
        return Promise.resolve((answer as (...a: unknown[]) => unknown)(...args));
      };
    },
  }) as T;
}

type ShownView = (io: { api: ApiClient; hub: Hub; reloadKey: number }) => ComponentChildren;

export type Stubbed = {
  container: HTMLElement;
  api: ApiClient;
  hub: Hub;
  /** Every REST call made. */
  calls: CallLog;
  /** Every hub call made. */
  hubCalls: CallLog;
  /** Views gone to and questions handed to the coach. */
  went: string[];
  /** The action runner's bar, as shown now. */
  bar: () => string;
  /**
   * Renders the view; `reloadKey` counts the runner's successes, so a view given it reloads
   * after each of its actions as under the shell.
   */
  show: (view: ShownView) => Promise<void>;
  /** Lets pending promises and the renders they cause finish. */
  settle: () => Promise<void>;
  unmount: () => void;
};

/** One task turn; a test on a fake clock passes its own, which moves that clock. */
export type Turn = () => Promise<unknown>;
const realTurn: Turn = () => new Promise<void>((done) => setTimeout(done, 0));

export function stubbedView(apiAnswers: Answers<Record<ApiOperation, unknown>>, hubAnswers: Answers<HubMethods> = {}, turn: Turn = realTurn): Stubbed {
  const calls: CallLog = [];
  const hubCalls: CallLog = [];
  const api = stub<ApiClient>(apiAnswers, calls);
  const hub = stub<Hub>(hubAnswers, hubCalls);
  const went: string[] = [];
  const container = document.createElement('div');
  document.body.append(container);
  const navigation = {
    go: (view: ViewName) => void went.push(view),
    askCoach: (text: string) => void went.push(`coach: ${text}`),
  };
  function Frame({ view }: { view: ShownView }) {
    const [changes, setChanges] = useState(0);
    const watch = useMemo(() => new ReloadWatch(), []);
    return (
      <ReloadWatchContext.Provider value={watch}>
        <NavigationContext.Provider value={navigation}>
          <ActionRunnerProvider api={api} hub={hub} snoozeShortMin={15} onChanged={() => setChanges((n) => n + 1)}>
            {/* As the shell keeps a view's typing while another view is shown. */}
            <KeepScope>{view({ api, hub, reloadKey: changes })}</KeepScope>
          </ActionRunnerProvider>
        </NavigationContext.Provider>
      </ReloadWatchContext.Provider>
    );
  }
  // A macrotask each round, so that effects scheduled after a render outside `act` run too.
  const settle = async () => {
    for (let i = 0; i < 5; i++) await act(async () => void (await turn()));
  };
  return {
    container,
    api,
    hub,
    calls,
    hubCalls,
    went,
    bar: () => {
      const bar = container.querySelector<HTMLElement>('.undo-bar');
      return bar && !bar.hidden ? (bar.textContent ?? '') : '';
    },
    show: async (view) => {
      await act(() => render(<Frame view={view} />, container));
      await settle();
    },
    settle,
    unmount: () => {
      render(null, container);
      container.remove();
    },
  };
}

export async function submit(form: HTMLFormElement): Promise<void> {
  await act(() => {
    form.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
  });
}
