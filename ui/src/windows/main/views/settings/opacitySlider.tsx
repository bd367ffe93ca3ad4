import { useState } from 'preact/hooks';
import { dictionary as t } from '../../../../shared/i18n';
import { useHeldValue } from '../../../../surfaces/kit';
import { opacityRange } from './settingsSections';

export type OpacitySliderProps = {
  /** The hub's opacity, 0.4 to 1. */
  opacity: number;
  setOpacity: (fraction: number) => Promise<unknown>;
};

/**
 * The widgets' opacity. A drag shows its value as it moves and is sent once, when it ends (the
 * change event; each arrow key press is a change of its own): every send costs a hub call, a
 * storage write and a re-sync of every widget window.
 */
export function OpacitySlider({ opacity, setOpacity }: OpacitySliderProps) {
  const held = useHeldValue(Math.round(opacity * 100));
  const [dragged, setDragged] = useState<number | null>(null);
  const percent = dragged ?? held.value;
  return (
    <label>
      <span>
        {t.opacity} <span class="ltr">{percent}%</span>
      </span>
      <input
        type="range"
        min={opacityRange.min}
        max={opacityRange.max}
        step={opacityRange.step}
        value={percent}
        onInput={(e) => setDragged(Number(e.currentTarget.value))}
        onChange={(e) => {
          setDragged(null);
          void held.send(Number(e.currentTarget.value), (value) => setOpacity(value / 100));
        }}
      />
    </label>
  );
}
