import { proxyTransport } from './hubClient';
import { hubEvents } from './messages';

type StateSource = { getState(): Promise<unknown> };

/**
 * Delivers every hub state to the handler: listens first, then asks `getState` once, so no
 * change between question and answer is lost. Resolves to the function that stops delivery.
 */
// The state arrives as the hub sent it; windows trust the hub's own record.
export async function subscribeHubState<State>(hub: StateSource, handler: (state: State) => void): Promise<() => void> {
  let stopped = false;
  let broadcastSeen = false;
  const stopListening = await proxyTransport(hub).listen<State>(hubEvents.state, (state) => {
    if (stopped) return;
    broadcastSeen = true;
    handler(state);
  });

  hub.getState().then(
    (state) => {
      // Every change is broadcast, so once a broadcast has arrived the answer can only be as
      // new or older; an older one must not replace it.
      if (!stopped && !broadcastSeen) handler(state as State);
    },
    () => undefined, // no hub yet: the next broadcast brings the state
  );

  return () => {
    if (stopped) return;
    stopped = true;
    stopListening().catch(() => undefined);
  };
}
