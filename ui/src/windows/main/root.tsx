// The main window's root: nothing before the hub's first state, then sign-in, onboarding or the
// shell.
import type { ComponentType } from 'preact';
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { useAppearance, useHubLocale, useHubState } from '../../shared/hooks';
import type { Hub, HubState } from '../../shared/hub';
import { storageKeys, type KvStore } from '../../shared/storage';
import { mascotContext, shellClientSource, type ClientSource } from '../../surfaces/kit';
import type { AccountScreensProps } from './accountScreens';
import { accountKeys, mainKeys } from './frame/mainKeys';
import { MainRequestLedger } from './shell/mainRequests';
import { completeSignIn } from './signin/completeSignIn';
import { SignInScreen } from './signin/SignInScreen';

export type RootProps = {
  hub: Hub;
  kv: KvStore;
  enableStartAtLogin: () => Promise<unknown>;
};

const onboardingOwed = (kv: KvStore) => kv.get(storageKeys.onboarding) === 'pending';

type AccountScreens = ComponentType<AccountScreensProps>;

/**
 * The signed-in screens, loaded when `wanted` (an account is at hand) or when `load` is called
 * (the sign-in form is in use, or a sign-in is about to complete). Null until loaded.
 */
function useAccountScreens(wanted: boolean): { screens: AccountScreens | null; load: () => Promise<void> } {
  const [screens, setScreens] = useState<AccountScreens | null>(null);
  const load = useCallback(async () => {
    const loaded = await import('./accountScreens');
    setScreens(() => loaded.AccountScreens);
  }, []);
  useEffect(() => {
    if (wanted && !screens) load().catch((failure: unknown) => console.error('the account screens did not load', failure));
  }, [wanted, screens, load]);
  return { screens, load };
}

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
  // Lives as long as the page, so a shell mounted anew never acts on a request twice.
  const requests = useMemo(() => new MainRequestLedger(), []);
  const paired = state?.paired ?? false;
  const account = useAccountScreens(paired);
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
        // Loaded before the hub hears of the session, so its first signed-in picture is the shell.
        await account.load();
        await completeSignIn(hub, kv, enableStartAtLogin);
      } catch (failure) {
        handedToken.current = null;
        throw failure;
      }
      setReads((n) => n + 1);
    },
    [hub, kv, enableStartAtLogin, account.load],
  );

  const finishOnboarding = useCallback(() => {
    kv.set(storageKeys.onboarding, 'done');
    kv.set(mainKeys.mainTab, 'home');
    setReads((n) => n + 1);
  }, [kv]);

  const warmUp = useCallback(() => void account.load().catch(() => undefined), [account.load]);

  if (state === null) return null;
  const Screens = account.screens;
  return (
    <mascotContext.Provider value={appearance.mascot}>
      {!state.paired ? (
        <SignInScreen kv={kv} hub={hub} locale={locale} onSignedIn={onSignedIn} onFirstInput={warmUp} />
      ) : Screens ? (
        <Screens hub={hub} state={state} locale={locale} source={source} requests={requests} onboarding={onboarding} onOnboardingDone={finishOnboarding} />
      ) : null}
    </mascotContext.Provider>
  );
}
