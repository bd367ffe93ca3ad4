// The one-line command box of the capture window and of the main window's palette: it reads the
// typed line as a command, shows what Enter will do, and runs it through the hub.
import { useEffect, useRef, useState } from 'preact/hooks';
import { dictionary } from '../../shared/i18n';
import { useBusy, useCaptureDraft, useSignInSeen } from '../kit';
import { commandHint, parseCommandLine, runCommand, type CommandHub, type ParsedCommand } from '../commands';
import './CommandBox.css';

export type CommandBoxProps = {
  /** Every action goes through the hub. */
  hub: CommandHub;
  /** Receives the input element, so that the owner can focus it. */
  inputRef?: { current: HTMLInputElement | null };
  /** Called after a command has succeeded. */
  onDone?: (command: ParsedCommand) => void;
  /** Called when Escape is pressed inside the box. */
  onEscape?: () => void;
  /** One extra CSS class for the form. */
  className?: string;
};

export function CommandBox({ hub, inputRef, onDone, onEscape, className }: CommandBoxProps) {
  // Kept where the box stands (the palette keeps it between openings), with its capture key.
  const { text, setText, captureKey } = useCaptureDraft('command');
  const typedUnder = useSignInSeen();
  const [message, setMessage] = useState<string | null>(null);
  const { busy, whileBusy } = useBusy();
  const input = useRef<HTMLInputElement | null>(null);
  const refocus = useRef(false);
  const parsed = parseCommandLine(text);

  const setInput = (element: HTMLInputElement | null) => {
    input.current = element;
    if (inputRef) inputRef.current = element;
  };

  // Disabling the input while busy takes its focus away; give it back where the hands were.
  useEffect(() => {
    if (busy || !refocus.current) return;
    refocus.current = false;
    input.current?.focus();
  }, [busy]);

  const submit = (event: Event) => {
    event.preventDefault();
    return whileBusy(async () => {
      if (!parsed) {
        setMessage(dictionary.captureEmpty);
        return;
      }
      refocus.current = document.activeElement === input.current;
      setMessage(dictionary.captureSending);
      try {
        const options = parsed.kind === 'capture' ? { captureKey: captureKey.keyFor(parsed.text), typedUnder } : {};
        const status = await runCommand(hub, parsed, options);
        captureKey.forget();
        setMessage(status === '' ? null : status);
        setText('');
        onDone?.(parsed);
      } catch {
        setMessage(dictionary.actionFailed);
      }
    });
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') onEscape?.();
  };

  return (
    <form class={className ? `command ${className}` : 'command'} onSubmit={(e) => void submit(e)} onKeyDown={onKeyDown}>
      <input
        ref={setInput}
        type="text"
        // Direction from the first strong character, from the first key on: the line may be in
        // either language whatever the page's.
        dir="auto"
        autocomplete="off"
        value={text}
        disabled={busy}
        placeholder={dictionary.commandPlaceholder}
        aria-label={dictionary.commandPlaceholder}
        aria-describedby="command-hint"
        onInput={(event) => {
          setText(event.currentTarget.value);
          setMessage(null);
        }}
      />
      <div id="command-hint" class="command-hint" aria-live="polite">
        {message !== null ? <bdi>{message}</bdi> : `↵ ${parsed ? commandHint(parsed) : dictionary.commandExamples}`}
      </div>
    </form>
  );
}
