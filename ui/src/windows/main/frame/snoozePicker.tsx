// A row's snooze control: closed, the presets, or a number of minutes of one's own.
import { useEffect, useRef } from 'preact/hooks';
import { useKept } from '../../../surfaces/kit';
import { dictionary as t, shownSnoozePresets } from '../../../shared/i18n';
import type { SnoozeChoice } from '../views/viewProps';
import { useActionRunner } from './actionRunner';

export const maxSnoozeMinutes = 10080;

/** A whole number of minutes from 1 to a week, or null. */
export function snoozeMinutes(text: string): number | null {
  const trimmed = text.trim();
  if (!/^\d+$/.test(trimmed)) return null;
  const minutes = Number(trimmed);
  return minutes >= 1 && minutes <= maxSnoozeMinutes ? minutes : null;
}

type Mode = 'closed' | 'presets' | 'custom';

/**
 * `busy`: an action of the row is on its way; the picker does not open meanwhile. What it shows and
 * the minutes typed are kept where it stands, one picker to a row: the row names the keep.
 */
export function SnoozePicker({ onSnooze, busy = false }: { onSnooze: (choice: SnoozeChoice) => void; busy?: boolean }) {
  const { snoozeShortMin } = useActionRunner();
  const [mode, setMode] = useKept<Mode>('snooze-mode', 'closed');
  const [text, setText] = useKept('snooze-minutes', '');
  const input = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (mode === 'custom') input.current?.focus();
  }, [mode]);

  const choose = (choice: SnoozeChoice) => {
    setMode('closed');
    setText('');
    onSnooze(choice);
  };

  if (mode === 'closed') {
    return (
      <button type="button" class="icon" title={t.btnSnooze} aria-label={t.btnSnooze} disabled={busy} onClick={() => setMode('presets')}>
        ⏰
      </button>
    );
  }

  if (mode === 'presets') {
    return (
      <>
        {shownSnoozePresets.map((preset) => (
          <button type="button" key={preset} onClick={() => choose({ preset })}>
            {t.snoozeLabel(preset, snoozeShortMin)}
          </button>
        ))}
        <button type="button" onClick={() => setMode('custom')}>
          {t.snoozeOther}
        </button>
      </>
    );
  }

  const minutes = snoozeMinutes(text);
  return (
    <form
      class="snooze-custom"
      onSubmit={(e) => {
        e.preventDefault();
        if (minutes !== null) choose({ minutes });
      }}
    >
      <input
        ref={input}
        type="number"
        class="ltr"
        min={1}
        max={maxSnoozeMinutes}
        aria-label={t.snoozeMinutes}
        value={text}
        onInput={(e) => setText(e.currentTarget.value)}
      />
      <span>{t.snoozeMinutes}</span>
      <button type="submit" class="icon" title={t.btnSnooze} aria-label={t.btnSnooze} disabled={minutes === null}>
        ⏰
      </button>
      <button type="button" class="ghost" onClick={() => setMode('closed')}>
        {t.cancel}
      </button>
    </form>
  );
}
