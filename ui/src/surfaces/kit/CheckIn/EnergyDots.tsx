import { dictionary } from '../../../shared/i18n';

export const energyValues = [1, 2, 3, 4, 5] as const;

type EnergyDotsProps = { energy: number | null; onChoose: (energy: number) => void };

export function EnergyDots({ energy, onChoose }: EnergyDotsProps) {
  return (
    <div class="energy">
      <span class="energy-label">{dictionary.energyLabel}</span>
      <div class="energy-dots" role="radiogroup" aria-label={dictionary.energyLabel}>
        {energyValues.map((value) => (
          <button
            key={value}
            type="button"
            role="radio"
            aria-checked={energy === value}
            class={energy !== null && energy >= value ? 'dot on' : 'dot'}
            title={dictionary.energyOf(value)}
            aria-label={dictionary.energyOf(value)}
            onClick={() => onChoose(value)}
          >
            <span class="ltr">{value}</span>
          </button>
        ))}
      </div>
      {energy !== null && <span class="muted ltr energy-count">{`${energy} / 5`}</span>}
    </div>
  );
}
