import type { BarAction, BarButton } from './barView';

type BarButtonsProps = { buttons: readonly BarButton[]; busy: boolean; onAct: (action: BarAction) => void };

export function BarButtons({ buttons, busy, onAct }: BarButtonsProps) {
  return (
    <span class="buttons">
      {buttons.map((button) => (
        <button
          key={`${button.action.kind}:${button.text}`}
          type="button"
          title={button.tooltip}
          aria-label={button.tooltip}
          disabled={busy}
          onClick={() => onAct(button.action)}
        >
          {button.text}
        </button>
      ))}
    </span>
  );
}
