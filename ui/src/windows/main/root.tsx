// The main window's root: nothing before the hub's first state, then sign-in, onboarding or the
// shell.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { useAppearance, useHubLocale, useHubState } from '../../shared/hooks';
import type { Hub, HubState } from '../../shared/hub';
import { storageKeys, type KvStore } from '../../shared/storage';
import { mascotContext, sessionKey, shellClientSource, useApiClient, type ClientSource } from '../../surfaces/kit';
import { SidebarBrand } from './brand';
import { accountKeys, mainKeys } from './frame/mainKeys';
import { Onboarding } from './onboarding';
import { MainRequestLedger } from './shell/mainRequests';
import { Shell } from './shell/shell';
import { completeSignIn } from './signin/completeSignIn';
import { SignInScreen } from './signin/SignInScreen';

export type RootProps = {
  hub: Hub;
  kv: KvStore;
  enableStartAtLogin: () => Promise<unknown>;
};

const onboardingOwed = (kv: KvStore) => kv.get(storageKeys.onboarding) === 'pending';

export function Root({ hub, kv, enableStartAtLogin }: RootProps) {
  const state = useHubState<HubState>(hub);
  const locale = useHubLocale(state);
  const appearance = useAppearance(state);
  // Right after a sign-in the token is at hand: the window's client takes it without a second
  // trip to the credential store, whose calls hold up the window's drawing.
  const handedToken = useRef<string | null>(null);
  const source = useMemo<ClientSource>(
    () => ({
      ...shellClientSource,
      readToken: () => {
        const token = handedToken.current;
        handedToken.current = null;
        return token !== null ? Promise.resolve(token) : shellClientSource.readToken();
      },
    }),
    [],
  );
  const api = useApiClient(state, source);
  // Lives as long as the page, so a shell mounted anew never acts on a request twice.
  const requests = useMemo(() => new MainRequestLedger(), []);
  const paired = state?.paired ?? false;
  const [reads, setReads] = useState(0);
  // Read at start and after each sign-in, never on other state changes.
  const onboarding = useMemo(() => onboardingOwed(kv), [kv, paired, reads]);

  const wasPaired = useRef(false);
  useEffect(() => {
    // Signed out, here or anywhere: what belonged to the account goes with it.
    if (wasPaired.current && !paired) for (const key of accountKeys) kv.remove(mainKeys[key]);
    wasPaired.current = paired;
  }, [paired, kv]);

  const onSignedIn = useCallback(
    async (token: string) => {
      handedToken.current = token;
      try {
        await completeSignIn(hub, kv, enableStartAtLogin);
      } catch (failure) {
        handedToken.current = null;
        throw failure;
      }
      setReads((n) => n + 1);
    },
    [hub, kv, enableStartAtLogin],
  );

  const finishOnboarding = useCallback(() => {
    kv.set(storageKeys.onboarding, 'done');
    kv.set(mainKeys.mainTab, 'home');
    setReads((n) => n + 1);
  }, [kv]);

  if (state === null) return null;
  return (
    <mascotContext.Provider value={appearance.mascot}>
      {!state.paired ? (
        <SignInScreen kv={kv} hub={hub} locale={locale} onSignedIn={onSignedIn} />
      ) : onboarding ? (
        <Onboarding hub={hub} state={state} api={api} onDone={finishOnboarding} />
      ) : (
        // Keyed by the session too: a new sign-in finds none of the views of the one before.
        <Shell key={`${locale} ${sessionKey(state, source)}`} hub={hub} state={state} api={api} requests={requests} brand={<SidebarBrand />} />
      )}
    </mascotContext.Provider>
  );
}
