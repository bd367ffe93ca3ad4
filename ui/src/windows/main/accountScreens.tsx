// The screens of a signed-in account: onboarding, or the shell with its views, on the account's
// REST client. The root loads this module once an account is at hand or the sign-in form is in
// use, so a signed-out window carries none of their code.
import type { JSX } from 'preact';
import { useMemo } from 'preact/hooks';
import type { Hub, HubState } from '../../shared/hub';
import type { Locale } from '../../shared/i18n';
import { SignInContext, TextKeep, TextKeepContext, useApiClient, useSignIn, type ClientSource } from '../../surfaces/kit';
import { SidebarBrand } from './brand';
import { Onboarding } from './onboarding';
import type { MainRequestLedger } from './shell/mainRequests';
import { Shell } from './shell/shell';

export type AccountScreensProps = {
  hub: Hub;
  state: HubState;
  locale: Locale;
  source: ClientSource;
  requests: MainRequestLedger;
  onboarding: boolean;
  onOnboardingDone: () => void;
};

export function AccountScreens({ hub, state, locale, source, requests, onboarding, onOnboardingDone }: AccountScreensProps): JSX.Element {
  const api = useApiClient(state, source);
  const signIn = useSignIn(state);
  const session = signIn.key;
  // What the user typed outlives a shell made anew for a language change, but never reaches
  // another sign-in.
  const typed = useMemo(() => new TextKeep(), [session]);
  if (onboarding) return <Onboarding hub={hub} state={state} api={api} onDone={onOnboardingDone} />;
  // Keyed by the session too: a new sign-in finds none of the views of the one before.
  return (
    <SignInContext.Provider value={signIn.seen}>
      <TextKeepContext.Provider value={typed}>
        <Shell key={`${locale} ${session}`} hub={hub} state={state} api={api} requests={requests} brand={<SidebarBrand />} />
      </TextKeepContext.Provider>
    </SignInContext.Provider>
  );
}
