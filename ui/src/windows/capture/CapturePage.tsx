// The quick-capture window: one command box, focused with its text selected whenever the window
// is brought forward. It hides at once on Escape or after a command, 1.5 s after a capture.
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';
import { useAppearance, useHubLocale, useHubState } from '../../shared/hooks';
import type { Hub, HubState } from '../../shared/hub';
import { CommandBox } from '../../surfaces/CommandBox';
import { SignInContext, useSignIn } from '../../surfaces/kit';
import type { ParsedCommand } from '../../surfaces/commands';

export type CaptureHub = Pick<Hub, 'getState' | 'nowAction' | 'openMain' | 'capture'>;

export type CaptureWindow = {
  /** Calls `handler` each time the shell has brought this window forward. */
  onOpened: (handler: () => void) => Promise<() => unknown>;
  /** Hides this window. */
  hide: () => Promise<unknown>;
};

/** How long a capture's answer stays readable before the window goes. */
export const hideAfterCaptureMs = 1500;

export type CapturePageProps = {
  hub: CaptureHub;
  window: CaptureWindow;
  /** The hub state already seen when the page is built late, shown until the first delivery. */
  initialState?: HubState | null;
};

export function CapturePage({ hub, window: host, initialState = null }: CapturePageProps) {
  const state = useHubState<HubState>(hub, initialState);
  useHubLocale(state);
  useAppearance(state);
  // The box is made anew for every session: nothing typed or answered under one shows in another.
  const signIn = useSignIn(state);
  const session = signIn.key;
  const input = useRef<HTMLInputElement | null>(null);
  const pendingHide = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const cancelHide = () => {
    clearTimeout(pendingHide.current);
    pendingHide.current = undefined;
  };
  const hide = () => {
    cancelHide();
    host.hide().catch(() => undefined);
  };
  const focusInput = () => {
    input.current?.focus();
    input.current?.select();
  };

  // Focused as the box is drawn, not after the next frame: a page first drawn when its window
  // comes up must take the first keys typed into it.
  useLayoutEffect(focusInput, [session]);

  useEffect(() => {
    // Opening the window again or typing keeps it open: a hide still pending from an earlier
    // capture must not take the window away under the user's hands.
    const element = input.current;
    element?.addEventListener('input', cancelHide);
    let stop: (() => unknown) | null = null;
    let gone = false;
    host
      .onOpened(() => {
        cancelHide();
        focusInput();
      })
      .then(
        (stopListening) => (gone ? stopListening() : (stop = stopListening)),
        () => undefined,
      );
    return () => {
      gone = true;
      cancelHide();
      element?.removeEventListener('input', cancelHide);
      stop?.();
    };
  }, [host, session]);

  const onDone = (command: ParsedCommand) => {
    if (command.kind !== 'capture') return hide();
    cancelHide();
    pendingHide.current = setTimeout(hide, hideAfterCaptureMs);
  };

  return (
    <SignInContext.Provider value={signIn.seen}>
      <CommandBox key={session} hub={hub} inputRef={input} className="capture" onDone={onDone} onEscape={hide} />
    </SignInContext.Provider>
  );
}
