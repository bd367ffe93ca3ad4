// The sign-in screen: sign in, sign up, ask for a reset code or set a new password, always
// against a server address the user can change.
import { useEffect, useRef, useState } from 'preact/hooks';
import { desktopBridge } from '../../../shared/bridge/desktopBridge';
import type { Locale } from '../../../shared/contract';
import type { Hub } from '../../../shared/hub';
import { dictionary as t, type Locale as PageLocale } from '../../../shared/i18n';
import { normaliseServerUrl } from '../../../shared/api';
import { storageKeys, type KvStore } from '../../../shared/storage';
import { Logo, useBusy, Wordmark } from '../../../surfaces/kit';
import { defaultServerOrigin } from './defaultServer';
import { refusalKey } from './authErrors';
import { passwordMinimum, type SignInMode } from './signInMode';
import { submitSignIn, type SignInFields, type SubmitOutcome } from './submitSignIn';

export type SignInScreenProps = {
  kv: KvStore;
  hub: Pick<Hub, 'setLocale'>;
  locale: Locale;
  /** The root's completion step after a sign-in or sign-up, given the token; a failure shows on this screen. */
  onSignedIn: (token: string) => Promise<void>;
  /** Called at the form's first input: what a sign-in leads to can load while the user types. */
  onFirstInput?: () => void;
};

const locales: readonly PageLocale[] = ['he', 'en'];

type Message = { status: string | null; error: string | null };

export function SignInScreen({ kv, hub, locale, onSignedIn, onFirstInput }: SignInScreenProps) {
  const [mode, setMode] = useState<SignInMode>('signIn');
  const [fields, setFields] = useState<SignInFields>(() => ({
    server: kv.get(storageKeys.serverUrl) || defaultServerOrigin,
    email: '',
    password: '',
    name: '',
    code: '',
  }));
  const [message, setMessage] = useState<Message>({ status: null, error: null });
  // One sign-in at a time: a second Enter while the first is on its way sends nothing.
  const { busy, whileBusy } = useBusy();
  // One language switch at a time: a double click would switch there and back. The link is not
  // disabled meanwhile, so it keeps the focus.
  const switching = useBusy();
  const mounted = useRef(true);
  const email = useRef<HTMLInputElement>(null);
  const server = useRef<HTMLInputElement>(null);
  const password = useRef<HTMLInputElement>(null);
  const formRef = useRef<HTMLFormElement>(null);
  const typed = useRef(false);
  const firstInput = () => {
    if (typed.current) return;
    typed.current = true;
    onFirstInput?.();
  };
  useEffect(() => {
    // The address is usually filled in already; the hands start at the e-mail.
    email.current?.focus();
    return () => void (mounted.current = false);
  }, []);
  const firstMode = useRef(true);
  useEffect(() => {
    if (firstMode.current) {
      firstMode.current = false;
      return;
    }
    // The link that led here is gone with the old mode: the hands go to the first field the new
    // one still needs, not back to the top of the page.
    const fields = formRef.current?.querySelectorAll<HTMLInputElement>('input[required]') ?? [];
    [...fields].find((f) => f.value === '')?.focus();
  }, [mode]);

  const field = (name: keyof SignInFields) => ({
    value: fields[name],
    onInput: (e: Event) => {
      const value = (e.currentTarget as HTMLInputElement).value;
      setFields((current) => ({ ...current, [name]: value }));
    },
  });

  const switchMode = (next: SignInMode) => {
    setMode(next);
    setMessage({ status: null, error: null });
  };

  const show = (outcome: SubmitOutcome) => {
    if (outcome.kind === 'failed') {
      const error = t[outcome.error];
      // A bad address stops before anything is sent and leaves the status line alone.
      setMessage((current) => ({ status: outcome.error === 'pairBadUrl' ? current.status : null, error }));
      // Both texts ask the user to check the address: the hands go there.
      if (outcome.error === 'pairBadUrl' || outcome.error === 'pairUnreachable') server.current?.focus();
    } else if (outcome.kind === 'moved') {
      setMode(outcome.mode);
      if (outcome.status === 'authPasswordChanged') setFields((current) => ({ ...current, password: '' }));
      setMessage({ status: t[outcome.status], error: null });
    }
  };

  const submit = (event: Event) => {
    event.preventDefault();
    const form = event.currentTarget as HTMLFormElement;
    return whileBusy(() => send(form));
  };

  const send = async (form: HTMLFormElement) => {
    // The fields' own rules hold before anything is sent, but the words are the dictionary's:
    // the engine's bubble speaks the system's language, not the page's.
    // The engine checks a field's length only when the user typed in it in this mode: a password
    // carried over from another mode is measured here.
    const shortPassword = fields.password.length < passwordMinimum(mode);
    if (!form.checkValidity() || shortPassword) {
      setMessage((current) => ({ ...current, error: t[refusalKey(mode)] }));
      (shortPassword && form.checkValidity() ? password.current : form.querySelector<HTMLElement>(':invalid'))?.focus();
      return;
    }
    // A bad address stops before anything is sent and leaves the status line alone.
    if (normaliseServerUrl(fields.server) === null) {
      show({ kind: 'failed', error: 'pairBadUrl' });
      return;
    }
    setMessage({ status: null, error: null });
    const outcome = await submitSignIn(mode, fields, {
      kv,
      storeToken: (token) => desktopBridge.tokenStore.set(token),
      fetch: desktopBridge.fetch,
      locale,
      userAgent: navigator.userAgent,
      complete: onSignedIn,
      setLocale: (next) => hub.setLocale(next),
    });
    if (!mounted.current) return;
    show(outcome);
  };

  const passwordMin = passwordMinimum(mode);
  return (
    <form ref={formRef} class="panel" noValidate onInput={firstInput} onSubmit={(e) => void submit(e)}>
      <div class="signin-brand">
        <Logo size={48} />
        <Wordmark />
      </div>
      <h1>{t.authTitle[mode]}</h1>
      <label>
        {t.pairServerUrl}
        <input ref={server} type="text" class="ltr" dir="ltr" inputMode="url" autocomplete="url" spellcheck={false} placeholder={defaultServerOrigin} {...field('server')} />
      </label>
      {mode === 'signUp' && (
        <label>
          {t.authName}
          <input type="text" autocomplete="name" dir="auto" {...field('name')} />
        </label>
      )}
      <label>
        {t.authEmail}
        <input ref={email} type="email" class="ltr" dir="ltr" autocomplete="email" required {...field('email')} />
      </label>
      {mode === 'reset' && (
        <label>
          {t.authCode}
          <input type="text" class="ltr code" dir="ltr" autocomplete="one-time-code" required {...field('code')} />
        </label>
      )}
      {mode !== 'forgot' && (
        <label>
          {mode === 'reset' ? t.authNewPassword : t.authPassword}
          <input
            ref={password}
            type="password"
            class="ltr"
            dir="ltr"
            autocomplete={mode === 'signIn' ? 'current-password' : 'new-password'}
            required
            minLength={passwordMin}
            {...field('password')}
          />
        </label>
      )}
      <p class="muted" role="status">
        {message.status}
      </p>
      <p class="error" role="alert">
        {message.error}
      </p>
      <button type="submit" class="primary" disabled={busy}>
        {t.authSubmit[mode]}
      </button>
      <p class="links">
        {mode === 'signIn' ? (
          <>
            <LinkButton onClick={() => switchMode('signUp')}>{t.authToSignUp}</LinkButton>
            <LinkButton onClick={() => switchMode('forgot')}>{t.authForgot}</LinkButton>
          </>
        ) : (
          <LinkButton onClick={() => switchMode('signIn')}>{t.authToSignIn}</LinkButton>
        )}
        {locales
          .filter((other) => other !== locale)
          .map((other) => (
            // One key for whichever language is offered, so the pressed link stays and keeps the focus.
            <LinkButton key="language" lang={other} onClick={() => void switching.whileBusy(() => hub.setLocale(other).catch(() => undefined))}>
              {t.languages[other]}
            </LinkButton>
          ))}
      </p>
    </form>
  );
}

function LinkButton({ onClick, lang, children }: { onClick: () => void; lang?: string; children: string }) {
  return (
    <button type="button" class="link" lang={lang} onClick={onClick}>
      {children}
    </button>
  );
}
