// Renders a view as the shell would, against the fake server: a real REST
// client, the action runner, and a reload key raised after every change (without the shell's
// settling delay, which the shell's own tests cover).
import { render, type ComponentChildren } from 'preact';
import { act } from 'preact/test-utils';
import { useState } from 'preact/hooks';
import { ApiClient, type FetchFn } from '../../../../shared/api';
import type { ServerProcess } from './fakeServerProcess';
import { controlCall, nodeHttpFetch } from './nodeHttp';
import { KeepScope } from '../../../../surfaces/kit';
import { ActionRunnerProvider } from '../../frame/actionRunner';
import { NavigationContext } from '../../frame/navigation';
import type { Navigation, ViewName } from '../viewProps';
import { unusedHub } from './unusedHub';

export type Seeded = { userId: string; deviceId: string; token: string; ids: Record<string, string[]> };
export type LoggedRequest = { method: string; path: string; operation: string | null; body: unknown };

export type Harness = {
  server: ServerProcess;
  /** A call to the fake server's control interface. */
  control: <T>(method: string, path: string, body?: unknown) => Promise<T>;
  api: ApiClient;
  seeded: Seeded;
  /** A client of the same account on another device, whose changes this view learns by reloading. */
  anotherDevice: () => Promise<ApiClient>;
  container: HTMLElement;
  /** Views navigated to and questions handed to the coach. */
  went: (ViewName | `coach:${string}`)[];
  /** Raises the reload key, as a live change would. */
  reload: () => Promise<void>;
  /** Renders the view; it gets the reload key. */
  show: (view: (reloadKey: number) => ComponentChildren) => Promise<void>;
  /** Lets pending requests and renders finish. */
  settle: () => Promise<void>;
  /** The logged requests other than reads. */
  changes: () => Promise<LoggedRequest[]>;
  close: () => Promise<void>;
};

/** One server per test file; each harness starts it afresh with its own account and clock. */
export async function startHarness(server: ServerProcess, seed: Record<string, unknown>): Promise<Harness> {
  const control = <T,>(method: string, path: string, body?: unknown) => controlCall<T>(server.url, method, path, body);
  await control('POST', 'reset', {});
  const seeded = await control<Seeded>('POST', 'seed', seed);
  await control('DELETE', 'requests');
  // Requests in flight: settling waits for them rather than for a fixed time.
  let inFlight = 0;
  const countedFetch: FetchFn = (url, init) => {
    inFlight += 1;
    return nodeHttpFetch(url, init).finally(() => (inFlight -= 1));
  };
  const api = new ApiClient(server.url, seeded.token, countedFetch);
  const container = document.createElement('div');
  document.body.append(container);
  const went: Harness['went'] = [];
  let bump: () => void = () => undefined;

  const settle = async () => {
    const until = Date.now() + 10000;
    for (let quiet = 0; quiet < 3 && Date.now() < until; ) {
      await act(async () => {
        await new Promise((resolve) => setTimeout(resolve, 5));
      });
      quiet = inFlight === 0 ? quiet + 1 : 0;
    }
  };

  function Shell({ view }: { view: (reloadKey: number) => ComponentChildren }) {
    const [reloadKey, setReloadKey] = useState(0);
    bump = () => setReloadKey((k) => k + 1);
    const navigation: Navigation = { go: (v) => went.push(v), askCoach: (text) => went.push(`coach:${text}`) };
    return (
      <NavigationContext.Provider value={navigation}>
        <ActionRunnerProvider api={api} hub={unusedHub} snoozeShortMin={15} onChanged={() => bump()}>
          {/* As the shell keeps a view's typing while another view is shown. */}
          <KeepScope>{view(reloadKey)}</KeepScope>
        </ActionRunnerProvider>
      </NavigationContext.Provider>
    );
  }

  return {
    server,
    control,
    api,
    seeded,
    anotherDevice: async () => {
      const other = await control<Seeded>('POST', 'seed', { email: seed['email'] });
      return new ApiClient(server.url, other.token, nodeHttpFetch);
    },
    container,
    went,
    settle,
    reload: async () => {
      await act(() => bump());
      await settle();
    },
    show: async (view) => {
      await act(() => render(<Shell view={view} />, container));
      await settle();
    },
    changes: async () => {
      const log = await control<{ items: LoggedRequest[] }>('GET', 'requests');
      return log.items.filter((r) => r.method !== 'GET').map(({ method, path, operation, body }) => ({ method, path, operation, body }));
    },
    close: async () => {
      render(null, container);
      container.remove();
    },
  };
}
