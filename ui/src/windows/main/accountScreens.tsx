// The screens of a signed-in account: onboarding, or the shell with its views, on the account's
// REST client. The root loads this module once an account is at hand or the sign-in form is in
// use, so a signed-out window carries none of their code.
import type { JSX } from 'preact';
import type { Hub, HubState } from '../../shared/hub';
import type { Locale } from '../../shared/i18n';
import { sessionKey, useApiClient, type ClientSource } from '../../surfaces/kit';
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
  if (onboarding) return <Onboarding hub={hub} state={state} api={api} onDone={onOnboardingDone} />;
  // Keyed by the session too: a new sign-in finds none of the views of the one before.
  return <Shell key={`${locale} ${sessionKey(state, source)}`} hub={hub} state={state} api={api} requests={requests} brand={<SidebarBrand />} />;
}
