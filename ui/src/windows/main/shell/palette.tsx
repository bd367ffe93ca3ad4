// The command palette: the command box over the window, opened by Ctrl+K or the top bar.
import { useEffect, useRef } from 'preact/hooks';
import type { Hub } from '../../../shared/hub';
import { dictionary as t } from '../../../shared/i18n';
import { CommandBox } from '../../../surfaces/CommandBox';

export function Palette({ hub, onClose }: { hub: Hub; onClose: () => void }) {
  const input = useRef<HTMLInputElement | null>(null);
  const dialog = useRef<HTMLDivElement>(null);

  useEffect(() => {
    // Back to where the hands were when the palette goes.
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    // A line typed before and left is there again, selected, so typing replaces it.
    input.current?.focus();
    input.current?.select();
    return () => before?.focus();
  }, []);

  return (
    <div
      class="palette-overlay"
      onMouseDown={(e) => {
        if (!dialog.current?.contains(e.target as Node)) onClose();
      }}
    >
      <div ref={dialog} class="palette card" role="dialog" aria-modal="true" aria-label={t.commandOpen}>
        <CommandBox hub={hub} inputRef={input} onEscape={onClose} onDone={(command) => command.kind !== 'capture' && onClose()} />
      </div>
    </div>
  );
}
